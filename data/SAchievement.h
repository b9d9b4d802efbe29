#pragma once
// One achievement rank; the honour ranks have the same fields. Bonuses are
// totals for the rank: a rise adds the difference of two rows.
#include <cstdint>
#include <string>

struct SAchievement
{
    uint16_t Rank = 0;
    std::string Name;
    uint16_t PrimaryBonus[4] = {};
    uint32_t PointsRequired = 0;
};

using SMilitaryRank = SAchievement;
