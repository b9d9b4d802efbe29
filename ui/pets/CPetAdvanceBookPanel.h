#pragma once
// Stand-in for the advance-book composition panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CPetAdvanceBookPanel : public CPlaceholderFrame<CPetAdvanceBookPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Show() { }
};
