#pragma once
// Stand-in for the player ranking board until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "protocol/PlayerRankingData.h"

#include <vector>

class CRankingPanel
{
public:
    static CRankingPanel* Inst() { return nullptr; }

    void RefreshChongbaiCount() { }
    void Refresh(unsigned short, const std::vector<PlayerRankingData>&) { }
};
