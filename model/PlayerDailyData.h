#pragma once
// One daily-dungeon type's counters in the player data block (24 raw bytes).
#include <cstddef>
#include <cstdint>

struct PlayerDailyData
{
    uint16_t m_nUsed;
    uint16_t m_nBought;
    uint16_t m_nProgress; // wave of the running run, 0 = none
    uint16_t m_nLevel; // player level fixed at the run's start
    uint8_t m_nType; // daily type + 1; written, never read
    uint8_t m_Reserved[15];
};
static_assert(sizeof(PlayerDailyData) == 24 && offsetof(PlayerDailyData, m_nType) == 8, "daily record layout");
