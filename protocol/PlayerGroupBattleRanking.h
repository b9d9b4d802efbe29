#pragma once

#include "protocol/SPlayerInfoData.h"

// One entry of the sky-tower ranking: a player summary followed by the u16 highest floor
// that player has reached.
struct PlayerGroupBattleRanking : SPlayerInfoData
{
    PlayerGroupBattleRanking() = default;
    explicit PlayerGroupBattleRanking(IBufReader& reader);

    unsigned short m_nTiankongtaLevel = 0;
};
