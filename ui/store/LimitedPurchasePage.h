#pragma once
// Stand-in for the limited-time sale page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class LimitedPurchasePage : public CPlaceholderFrame<LimitedPurchasePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Refresh() { }
};
