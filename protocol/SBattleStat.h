#pragma once

#include <cstddef>

// Statistics of the idle fight, kept raw (96 bytes) in the player data block and copied
// raw between the player and the screens.
struct SBattleStat
{
    SBattleStat() { Clear(); }

    // All 96 bytes to 0.
    void Clear();

    unsigned int m_nBattleCount;
    // Never set by the client: they keep the received values, or 0 after clearing.
    unsigned int m_nReserved[3];
    unsigned long long m_nTime;
    unsigned int m_nWinCount;
    unsigned int m_nEquipmentCount;
    unsigned int m_nMoney;
    unsigned int m_nExp;
    unsigned int m_nOtherCount;
    // Equipment found by quality 0 to 5.
    unsigned int m_nEquipmentByQuality[6];
    // Treasure chests found and opened with a key on finding, by chest kind 1 to 3.
    unsigned int m_nChestFound[3];
    unsigned int m_nChestOpened[3];
    unsigned char m_Pad92[4];
};
static_assert(sizeof(SBattleStat) == 96, "battle statistics size");
static_assert(offsetof(SBattleStat, m_nTime) == 16 && offsetof(SBattleStat, m_nWinCount) == 24
        && offsetof(SBattleStat, m_nMoney) == 32 && offsetof(SBattleStat, m_nExp) == 36
        && offsetof(SBattleStat, m_nOtherCount) == 40 && offsetof(SBattleStat, m_nEquipmentByQuality) == 44
        && offsetof(SBattleStat, m_nChestFound) == 68 && offsetof(SBattleStat, m_nChestOpened) == 80,
    "battle statistics layout");
