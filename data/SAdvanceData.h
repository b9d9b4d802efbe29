#pragma once
// Cost of merging four equipments of one quality into one of the next.
#include <cstdint>

struct SAdvanceData
{
    uint8_t Quality = 0;
    uint32_t Money = 0;
};
