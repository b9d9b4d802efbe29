#pragma once
// Cost and chance of the append levels up to LastLevel.
#include <cstdint>

struct SAppendData
{
    uint16_t LastLevel = 0;
    uint32_t Money = 0;
    uint32_t SecondFigure = 0; // shown beside the money
    uint16_t MaterialID[4] = {};
    uint16_t MaterialCount[4] = {};
    uint16_t ProtectionID = 0;
    uint16_t ProtectionCount = 0;
    uint16_t SuccessChance = 0; // 1/10000
};
