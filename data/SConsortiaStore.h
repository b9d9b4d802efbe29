#pragma once
// One row of the guild shop.
#include <cstdint>
#include <string>

struct SConsortiaStore
{
    uint16_t ID = 0;
    uint16_t Item = 0;
    std::string Name;
    uint32_t Price = 0;
    uint16_t OfferClass = 0; // 100 = always offered
};
