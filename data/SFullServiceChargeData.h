#pragma once
// One server-wide recharge stage.
#include <cstdint>

struct SFullServiceChargeData
{
    int32_t Stage = 0;
    uint32_t Threshold = 0; // server-wide total that completes the stage
    uint16_t Unused = 0;
};
