#pragma once
// Stand-in for the arena until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"
#include "model/Commodity.h"
#include "protocol/PlayerRankingData.h"

#include <vector>

class COfflinePvPPanel : public CPlaceholderFrame<COfflinePvPPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Show() { }
    void ShowZhuangBei(std::vector<Commodity>) { }
    void* GetPVPShopNode() const { return nullptr; }
    void CloseShopNode() { }

    void RefreshChallengeCount() { }
    void Refresh(const std::vector<PlayerRankingData>&) { }
    void RefreshRank(unsigned short, const std::vector<PlayerRankingData>&) { }
};
