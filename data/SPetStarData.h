#pragma once
// One pet star.
#include <cstdint>

struct SPetStarData
{
    static constexpr int BONUS_COUNT = 16;

    uint8_t Star = 0;
    uint8_t SkillSlots = 0; // open at this star
    uint8_t AuraSlots = 0;
    uint32_t AdvancePoints = 0; // from the previous star to this one
    uint32_t AttrBonus[BONUS_COUNT] = {}; // percent part (1/10000) of attributes 0 to 15
};
