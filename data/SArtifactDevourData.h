#pragma once
// One artifact level.
#include <cstdint>

struct SArtifactDevourData
{
    uint8_t Level = 0; // the character code of its cell; nothing reads it
    uint32_t PointsToLevel = 0; // devour points to the next level
    uint32_t Money = 0; // per devoured equipment
};
