#pragma once
// One equipment condition that rewards refer to.
#include <cstdint>

struct SConditionData
{
    uint16_t ID = 0;
    uint16_t Level = 0;
    uint16_t Quality = 0;
    uint16_t Kind = 0;
    uint16_t Profession = 0; // 20 = the receiving player's own
};
