#pragma once
// Stand-in for the sky tower until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class HeavenRoad : public CPlaceholderFrame<HeavenRoad>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void RefreshLevel() { }
    void RefreshSaodangCount() { }
};
