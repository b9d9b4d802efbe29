#pragma once
// The sky-tower counters of the player data block (6 raw bytes).
#include <cstdint>

struct PlayerGroupBattleInfo
{
    uint16_t m_nMaxLevel; // highest floor this player passed
    uint16_t m_nSaodangCount; // sweeps used today
    uint16_t m_nServerMaxLevel; // highest floor on the server
};
static_assert(sizeof(PlayerGroupBattleInfo) == 6, "sky-tower record size");
