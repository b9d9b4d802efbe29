#pragma once
// Stand-in for the open-server activity page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class OpenServiceActivityPage : public CPlaceholderFrame<OpenServiceActivityPage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void RefreshButton() { }
};
