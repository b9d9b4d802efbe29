#pragma once
// What decomposing an equipment of one quality yields.
#include "data/SDropGroupData.h"

#include <cstdint>

struct SDecomposeData
{
    uint8_t Quality = 0;
    uint16_t UpgradeChance = 0; // 1/10000: the same item at the next quality
    uint32_t SmeltingValue = 0; // given when no upgraded item comes out
    SDropGroupData Materials; // absolute chances, one of each
};
