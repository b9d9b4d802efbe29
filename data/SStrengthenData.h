#pragma once
// Cost and chance of one equipment strengthen level.
#include <cstdint>

struct SStrengthenData
{
    uint16_t Level = 0;
    float MainAttrFactor = 0.f; // main attribute = template value x factor
    uint32_t Money = 0;
    uint32_t SecondFigure = 0; // shown beside the money
    uint16_t MaterialID[4] = {};
    uint16_t MaterialCount[4] = {};
    uint16_t ProtectionID = 0; // guarantees success when used
    uint16_t ProtectionCount = 0;
    uint16_t Unused[2] = {};
    uint16_t SuccessChance = 0; // 1/10000
};
