#pragma once
// Stand-in for the offline battle summary until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"
#include "protocol/SBattleStat.h"

class COfflineBattleInfo : public CPlaceholderFrame<COfflineBattleInfo>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void ShowStat(const SBattleStat&) { }
};
