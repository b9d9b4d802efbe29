/*
 * Derives both prayer prices from one table value.
 */
#include "model/PrayerPrices.h"

#include "data/CFormula.h"

unsigned short PrayOneDiamonds()
{
    return CFormula::Inst().GetPrayDiamodNum();
}

unsigned int PrayTenDiamonds()
{
    // A single price of 25 gives 250 here, then 225.
    const float ten = static_cast<float>(PrayOneDiamonds()) * static_cast<float>(PRAY_TEN);
    return static_cast<unsigned int>(static_cast<double>(ten) * 0.9);
}
