#pragma once
// Stand-in for the recharge page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class RechargePage : public CPlaceholderFrame<RechargePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
