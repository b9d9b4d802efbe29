#pragma once
// Stand-in for the sky tower ranking until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "protocol/PlayerGroupBattleRanking.h"

#include <vector>

class CHeavenRoadRanking
{
public:
    static CHeavenRoadRanking* Inst() { return nullptr; }

    void Refresh(const std::vector<PlayerGroupBattleRanking>&) { }
};
