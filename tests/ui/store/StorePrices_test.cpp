/*
 * Checks the store's price arithmetic and the recharge payload's byte layout against hand-worked
 * numbers. The price tests call the StorePrices functions directly, on plain values or on offers
 * built by Offer, so no screen or fixture is needed. The last test serialises a model into a
 * buffer and compares the bytes. The tests share no state and can run in any order.
 */
#include "model/StorePrices.h"

#include "CommonFile/CBufFile.h"
#include "protocol/PlayerRechargeModel.h"
#include "ui/store/StoreOffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(StorePricesTest, SingleOffersAreCheckedBeforeTheRatioAndSentWithIt)
{
    // A money price is checked on the truncated discounted price but sent in full float.
    EXPECT_EQ(StorePrices::MoneyNeeded(3, 0.5f), 10000u);
    // 3 at 0.5 is 1.5: the check above cuts it to 1 and asks for 10000, while the sent amount
    // keeps the half, giving 15000, or 12000 after the 0.8 ratio.
    EXPECT_EQ(StorePrices::MoneySent(3, 0.5f, 1.0f), 15000u);
    EXPECT_EQ(StorePrices::MoneySent(3, 0.5f, 0.8f), 12000u);
    // A diamond price of 100 at 0.8 needs 80 diamonds.
    EXPECT_FALSE(StorePrices::LacksDiamonds(80, 100, 0.8f));
    // Holding exactly the price is enough; one diamond less is not.
    EXPECT_TRUE(StorePrices::LacksDiamonds(79, 100, 0.8f));
    EXPECT_EQ(StorePrices::DiamondsSent(100, 0.8f, 1.0f), 80u);
    // 100 of a material at 5 with 0.5 need and send 250.
    EXPECT_FALSE(StorePrices::LacksDiamondsFor(250, 100, 5, 0.5f));
    EXPECT_TRUE(StorePrices::LacksDiamondsFor(249, 100, 5, 0.5f));
    EXPECT_EQ(StorePrices::QuantityDiamondsSent(100, 5, 0.5f, 1.0f), 250u);
}

TEST(StorePricesTest, OnlyTheThreeSaleFactorsAreRecognised)
{
    struct Case
    {
        float offered;
        bool known;
        float factor;
        bool marked;
    } cases[] = {
        { 1.0f, true, 1.0f, false },
        { 0.5f, true, 0.5f, true },
        { 0.500005f, true, 0.5f, true },
        { 0.8f, true, 0.8f, true },
        { 0.7f, false, 0.3f, true },
        { 0.0f, false, 0.3f, true },
    };
    for (const Case& c : cases) {
        // 0.3 is no recognised factor, so the last two rows prove that an unknown sale leaves both
        // outputs untouched. The 0.500005 row must come back as exactly 0.5.
        float factor = 0.3f;
        bool marked = true;
        EXPECT_EQ(StorePrices::RecogniseSale(c.offered, factor, marked), c.known) << c.offered;
        EXPECT_EQ(factor, c.factor) << c.offered;
        EXPECT_EQ(marked, c.marked) << c.offered;
    }
}

TEST(StorePricesTest, BuyAllSumsInFloatAndLeavesTheExchangeOutWithoutWrapping)
{
    const std::vector<Commodity> offers = {
        Offer(101, 3, StorePrices::UNIT_MONEY, 0.5f),
        Offer(102, 100, StorePrices::UNIT_DIAMOND, 0.8f),
        Offer(45, 7, StorePrices::UNIT_DIAMOND, 1.0f),
        Offer(103, 9, 0, 1.0f),
    };
    StorePrices::STotals totals = StorePrices::SumOffers(offers);
    // 1.5 is truncated before scaling, hence 10000. The diamonds are 80 + 7, and the offer with
    // unit 0 joins neither total.
    EXPECT_EQ(totals.money, 10000u);
    EXPECT_EQ(totals.diamonds, 87u);
    StorePrices::LeaveOut(totals, offers, 45);
    EXPECT_EQ(totals.diamonds, 80u);
    // A money-priced exchange offer taken from a smaller diamond total leaves 0, not a debt.
    StorePrices::STotals small { 0, 2 };
    // The offer's 5 comes off the diamonds despite its money unit; an unsigned 2 - 5 would wrap to
    // a huge total.
    StorePrices::LeaveOut(small, { Offer(45, 5, StorePrices::UNIT_MONEY, 1.0f) }, 45);
    EXPECT_EQ(small.diamonds, 0u);
    // Above 2^24 a float addition loses the odd unit.
    const std::vector<Commodity> big
        = { Offer(1, 16777216, StorePrices::UNIT_DIAMOND, 1.0f), Offer(2, 1, StorePrices::UNIT_DIAMOND, 1.0f) };
    EXPECT_EQ(StorePrices::SumOffers(big).diamonds, 16777216u);
}

TEST(PlayerRechargeModelTest, ThePayloadIsWrittenFieldByFieldWithoutAlignment)
{
    PlayerRechargeModel model;
    model.m_strTag = "qv0001";
    model.m_nTierID = 2;
    model.m_nPrice = 6;
    model.m_nDiamonds = 180;
    model.m_nBonusStep = 2;
    model.m_nFlag = 1;
    model.m_strTime = "1700000000000";
    CBufFile out;
    model.ToBuf(out);
    // 7 + 2 + 4 + 4 + 1 + 1 + 14 bytes, both strings counted with their terminating zero.
    ASSERT_EQ(out.GetBufLen(), 33u);
    const std::string bytes(out.GetBuffer(), out.GetBufLen());
    // Numbers are little-endian, 180 being b4. Pieces holding zero bytes need an explicit length,
    // or the string would end at the first zero.
    const std::string expected = std::string("qv0001") + '\0' + std::string("\x02\x00", 2)
        + std::string("\x06\x00\x00\x00", 4) + std::string("\xb4\x00\x00\x00", 4) + "\x02\x01"
        + "1700000000000" + '\0';
    EXPECT_EQ(bytes, expected);
}

} // namespace
