#pragma once
// One store offer as the server sends it, for the store's tests.
#include "model/Commodity.h"

#include <cstdint>

inline Commodity Offer(uint32_t id, uint32_t price, uint8_t unit, float sale)
{
    Commodity c;
    c.m_nTemplateID = id;
    c.m_nPrice = price;
    c.m_nPriceUnit = unit;
    c.m_fSaleFactor = sale;
    return c;
}
