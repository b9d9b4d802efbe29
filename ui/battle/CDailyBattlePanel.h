#pragma once
// Stand-in for the daily dungeons until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CDailyBattlePanel : public CPlaceholderFrame<CDailyBattlePanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void RefreshChallengeCount(unsigned char) { }
};
