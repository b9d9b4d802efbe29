#pragma once
// Stand-in for the level-up welfare page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class UpgradeWelfarePage : public CPlaceholderFrame<UpgradeWelfarePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Refresh() { }
};
