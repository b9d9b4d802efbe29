#pragma once
// Stand-in for the accumulated-recharge welfare page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class RechargeWelfarePage : public CPlaceholderFrame<RechargeWelfarePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void RefreshButton() { }
};
