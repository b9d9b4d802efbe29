#pragma once
// One recharge tier.
#include <cstdint>
#include <string>

struct SChongZhi
{
    uint16_t ID = 0;
    uint16_t Item = 0; // icon of the tier
    std::string Name;
    uint16_t Amount1 = 0;
    uint16_t Amount2 = 0; // the amount the recharge screen shows
};
