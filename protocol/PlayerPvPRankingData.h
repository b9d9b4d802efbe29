#pragma once

#include "protocol/SPlayerInfoData.h"

// One entry of the arena ranking: a player summary followed by three u32 values that the
// client reads past; only the summary is kept.
struct PlayerPvPRankingData : SPlayerInfoData
{
    PlayerPvPRankingData() = default;
    explicit PlayerPvPRankingData(IBufReader& reader);
};
