#pragma once
// Stand-in for the recharge ranking until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class RichList : public CPlaceholderFrame<RichList>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Refresh() { }
    void ShowRoot() { }
};
