#pragma once
// Stand-in for the server-wide recharge page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class FullServiceChargePage : public CPlaceholderFrame<FullServiceChargePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Refresh() { }
};
