#pragma once
// One row of the level table.
#include <cstdint>

struct SLevelData
{
    uint16_t Level = 0;
    uint32_t Experience = 0; // total experience at which the level is reached
    uint32_t Duration = 0; // milliseconds (the file gives seconds)
};
