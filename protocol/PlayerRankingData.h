#pragma once

#include "protocol/SPlayerInfoData.h"

// A player summary followed by its u32 ranking value, the 1-based position in a list.
struct PlayerRankingData : SPlayerInfoData
{
    PlayerRankingData() = default;
    explicit PlayerRankingData(IBufReader& reader);

    unsigned int m_nRanking = 0;
};
