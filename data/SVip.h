#pragma once
// One VIP level (row n = VIP level n).
#include <cstdint>
#include <string>

struct SVip
{
    uint16_t Level = 0;
    std::string Name;
    uint32_t ExpRequired = 0;
    uint16_t PrimaryBonus[4] = {}; // totals
    uint16_t FastBattles = 0; // paid fast battles per day
    uint16_t BossChallengePurchases = 0;
    uint16_t GoldExchanges = 0;
    uint16_t Unused[4] = {};
    uint16_t PvPBonus = 0; // extra arena challenges per day
};
