#pragma once
// Stand-in for the arena screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "model/Commodity.h"
#include "protocol/PlayerRankingData.h"

#include <vector>

class COfflinePvPPanel
{
public:
    static COfflinePvPPanel* Inst() { return nullptr; }

    void ShowZhuangBei(std::vector<Commodity>) { }
    void* GetPVPShopNode() const { return nullptr; }
    void CloseShopNode() { }
    void RefreshChallengeCount() { }
    void Refresh(const std::vector<PlayerRankingData>&) { }
    void RefreshRank(unsigned short, const std::vector<PlayerRankingData>&) { }
};
