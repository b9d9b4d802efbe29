#pragma once
// One row of the random shop.
#include <cstdint>
#include <string>

struct SStore
{
    uint16_t ID = 0;
    int32_t Item = 0; // template id, or the level of generated equipment
    std::string Name;
    uint8_t Kind = 0; // 1 goods, 2 equipment, 3 material
    uint16_t OfferClass = 0; // 100 = always offered
    std::string Unused;
    uint16_t HalfPriceMark = 0;
    uint16_t EightyPercentMark = 0;
    uint16_t Price = 0;
    // The character code of its cell: '1' (49) money in units of 10000, '2' (50) diamonds.
    uint8_t PriceUnit = 0;
};
