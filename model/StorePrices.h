#pragma once
// The store's price rules, in single precision and in the order the server reckons
// them: the local checks use the amounts before the recharge ratio R, the requests
// carry them multiplied by R.
#include "model/Commodity.h"

#include <cstdint>
#include <vector>

namespace StorePrices {

constexpr uint8_t UNIT_MONEY = '1';
constexpr uint8_t UNIT_DIAMOND = '2';

// The recorded sale factor for an offer's factor: 1.0 without a mark, 0.5 or 0.8 with
// one; false for any other value, which leaves the row's factor and mark as they were.
bool RecogniseSale(float offered, float& factor, bool& marked);

// One item offer paid in money: the money checked, and the money sent.
uint32_t MoneyNeeded(uint32_t price, float sale);
uint32_t MoneySent(uint32_t price, float sale, float ratio);
// One item offer paid in diamonds: refused while diamonds < price x sale.
bool LacksDiamonds(uint32_t diamonds, uint32_t price, float sale);
uint32_t DiamondsSent(uint32_t price, float sale, float ratio);
// A quantity of a material.
bool LacksDiamondsFor(uint32_t diamonds, uint32_t quantity, uint32_t price, float sale);
uint32_t QuantityDiamondsSent(uint32_t quantity, uint32_t price, float sale, float ratio);

// Everything on a tab: each addition in float, truncated back to 32 bits.
struct STotals
{
    uint32_t money = 0;
    uint32_t diamonds = 0;
};
STotals SumOffers(const std::vector<Commodity>& offers);
// Takes price x sale of every offer of that template out of the diamond total.
void LeaveOut(STotals& totals, const std::vector<Commodity>& offers, uint32_t templateId);
uint32_t Scaled(uint32_t total, float ratio);

} // namespace StorePrices
