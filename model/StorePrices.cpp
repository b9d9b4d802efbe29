/*
 * Works out store prices for the local check and for the request. Amounts pass through float and
 * are cut, not rounded, to whole units, so the order of the steps is part of the result and
 * changing it can shift an amount. The two tab functions work as a pair: SumOffers builds the
 * totals and LeaveOut takes offers back out.
 */
#include "model/StorePrices.h"

#include "model/CStore.h"

namespace StorePrices {

namespace {

// A float holds whole numbers exactly only up to 16777216; above that a small term can be lost.
uint32_t AddInFloat(uint32_t total, float term)
{
    return static_cast<uint32_t>(static_cast<float>(total) + term);
}

uint32_t SubtractInFloat(uint32_t total, float term)
{
    const float rest = static_cast<float>(total) - term;
    // A total already below the term stays at 0 rather than wrapping to a huge debt.
    return rest <= 0.0f ? 0u : static_cast<uint32_t>(rest);
}

} // namespace

bool RecogniseSale(float offered, float& factor, bool& marked)
{
    if (offered == 1.0f) {
        factor = 1.0f;
        marked = false;
        return true;
    }
    // 0.8 has no exact float, so a narrow range is accepted and the factor is set to the constant.
    if (offered > 0.49999f && offered < 0.50001f) {
        factor = 0.5f;
        marked = true;
        return true;
    }
    if (offered > 0.79999f && offered < 0.80001f) {
        factor = 0.8f;
        marked = true;
        return true;
    }
    return false;
}

// The sale is applied and cut before the conversion, while MoneySent converts first: a price of 5
// at 0.5 converts 2 diamonds here, but 5 there.
uint32_t MoneyNeeded(uint32_t price, float sale)
{
    return CStore::DiamodToMoney(static_cast<uint32_t>(static_cast<float>(price) * sale));
}

uint32_t MoneySent(uint32_t price, float sale, float ratio)
{
    return static_cast<uint32_t>(static_cast<float>(CStore::DiamodToMoney(price)) * sale * ratio);
}

// Compares with the uncut product: 5 at 0.5 is 2.5, so 2 diamonds are too few although
// DiamondsSent at ratio 1 gives 2.
bool LacksDiamonds(uint32_t diamonds, uint32_t price, float sale)
{
    return static_cast<float>(diamonds) < static_cast<float>(price) * sale;
}

uint32_t DiamondsSent(uint32_t price, float sale, float ratio)
{
    return static_cast<uint32_t>(static_cast<float>(price) * sale * ratio);
}

// The quantity is multiplied in 32 bits before the float, so quantity x price must stay below
// 4294967296.
bool LacksDiamondsFor(uint32_t diamonds, uint32_t quantity, uint32_t price, float sale)
{
    return static_cast<float>(diamonds) < static_cast<float>(quantity * price) * sale;
}

uint32_t QuantityDiamondsSent(uint32_t quantity, uint32_t price, float sale, float ratio)
{
    return static_cast<uint32_t>(static_cast<float>(quantity * price) * sale * ratio);
}

// Diamonds are cut after each addition: two offers of 5 at 0.5 give 2, then 4, not 5. Offers in
// another price unit are skipped.
STotals SumOffers(const std::vector<Commodity>& offers)
{
    STotals totals;
    for (const Commodity& offer : offers) {
        if (offer.m_nPriceUnit == UNIT_MONEY)
            totals.money = AddInFloat(
                totals.money, static_cast<float>(MoneyNeeded(offer.m_nPrice, offer.m_fSaleFactor)));
        else if (offer.m_nPriceUnit == UNIT_DIAMOND)
            totals.diamonds
                = AddInFloat(totals.diamonds, static_cast<float>(offer.m_nPrice) * offer.m_fSaleFactor);
    }
    return totals;
}

// The cut applies here too, so this need not match a fresh sum: taking 2.5 from that 4 leaves 1,
// while the remaining offer alone sums to 2.
void LeaveOut(STotals& totals, const std::vector<Commodity>& offers, uint32_t templateId)
{
    for (const Commodity& offer : offers)
        if (offer.m_nTemplateID == templateId)
            totals.diamonds
                = SubtractInFloat(totals.diamonds, static_cast<float>(offer.m_nPrice) * offer.m_fSaleFactor);
}

uint32_t Scaled(uint32_t total, float ratio)
{
    return static_cast<uint32_t>(static_cast<float>(total) * ratio);
}

} // namespace StorePrices
