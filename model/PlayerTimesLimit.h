#pragma once
// A daily pair of counters with its time, as the player data block carries it (16 raw bytes).
#include <cstddef>
#include <cstdint>

struct PlayerTimesLimit
{
    uint16_t m_nCount;
    uint16_t m_nBuyCount;
    uint8_t m_Pad4[4];
    uint64_t m_nTime; // ms; 0 in the player block
};
static_assert(sizeof(PlayerTimesLimit) == 16 && offsetof(PlayerTimesLimit, m_nTime) == 8, "limit record layout");
