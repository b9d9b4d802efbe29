#pragma once
// Equipment fostering for the VIP levels from VipLevel up to the next row's.
#include <cstdint>

struct SFosterData
{
    uint8_t VipLevel = 0;
    uint8_t MaxGain = 0; // upper bound of one attribute's random gain
    uint8_t BaseCount = 0; // attributes raised for certain
    uint16_t ExtraChance = 0; // 1/10000, for each remaining attribute
    uint16_t MaterialID = 0;
    uint16_t MaterialCount = 0;
    uint32_t Money = 0; // a 16-bit cell, so at most 65535
};
