#pragma once
// The prayer (lucky draw) values.
#include <cstdint>
#include <string>

struct SPrayDiamond
{
    uint32_t Diamond = 0; // price of one prayer
    uint32_t TimeInterval = 0; // seconds between two free prayers
    uint16_t NormalID = 0;
    uint16_t ContinuousID = 0;
    std::string Text; // the prayer screen's explanation
};
