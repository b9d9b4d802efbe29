#pragma once
// One shop offer, read and written raw as 20 bytes. Prices are money (in units of
// 10000), diamonds, reputation or guild contribution as the unit and the shop say;
// the screens charge price times the sale factor.
#include <cstddef>
#include <cstdint>

struct Commodity
{
    uint32_t m_nTemplateID = 0; // fits 16 bits
    uint8_t m_nType = 0; // item type of the template
    uint8_t m_Pad5[3] = {};
    uint32_t m_nPrice = 0;
    // '1' money, '2' diamonds; 0 in the arena and guild shops.
    uint8_t m_nPriceUnit = 0;
    uint8_t m_Pad13[3] = {};
    float m_fSaleFactor = 1.0f; // 1.0, 0.8 or 0.5
};
static_assert(sizeof(Commodity) == 20 && offsetof(Commodity, m_nPrice) == 8
        && offsetof(Commodity, m_nPriceUnit) == 12 && offsetof(Commodity, m_fSaleFactor) == 16,
    "offer layout");
