#pragma once
// One good of the limited sale as one player sees it; read and written raw as 12 bytes.
#include <cstddef>
#include <cstdint>

struct LimitSaleCommodity
{
    int32_t m_nID = 0;
    uint16_t m_nBuyCount = 0; // by this player
    uint8_t m_Pad6[2] = {};
    uint32_t m_nSoldCount = 0; // server-wide
};
static_assert(sizeof(LimitSaleCommodity) == 12 && offsetof(LimitSaleCommodity, m_nSoldCount) == 8,
    "limited sale good layout");
