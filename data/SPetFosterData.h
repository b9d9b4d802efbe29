#pragma once
// One pet foster mode.
#include <cstdint>

struct SPetFosterData
{
    uint8_t VipLevel = 0; // lowest VIP level allowed
    int8_t MinChange = 0;
    int8_t MaxChange = 0;
    int8_t BaseCount = 0; // attributes changed for certain
    int16_t ExtraChance = 0; // 1/10000, for each remaining attribute
    uint32_t Money = 0;
    uint32_t Diamonds = 0;
};
