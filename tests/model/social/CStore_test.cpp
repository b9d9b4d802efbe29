/*
 * Checks a store that holds goods, equipment and material offers, either read from a buffer or
 * drawn from its own tables. A refresh first selects table rows and then turns each row into an
 * offer, taking random numbers from the one shared SRand state as it goes. Tests that depend on
 * draws therefore set that state first, and several compare it afterwards with StateAfter to count
 * the draws. The rest covers the price and level rules, purchases, and the daily gold coin
 * exchange count.
 */
#include "model/CStore.h"

#include "HeapBytes.h"
#include "SocialWorld.h"
#include "data/LocalTime.h"
#include "model/DayNumber.h"
#include "model/PlayerTimesLimit.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to CSocialWorld; the separate class gives these tests a suite name of their own.
class StoreTest : public CSocialWorld
{
};

// Writes the three lists in the order the store reads them, each behind a one-byte count, so a
// count must stay within 0 to 255. Ids start at 100, 200 and 300, which lets a test tell from an
// id which list and position an offer came from.
CBufFile ThreeLists(int goods, int equipment, int materials)
{
    CBufFile buf;
    buf.Write<unsigned char>(static_cast<unsigned char>(goods));
    for (int i = 0; i < goods; ++i)
        WriteOffer(buf, 100 + i, 0, 5, '1', 0.8f);
    buf.Write<unsigned char>(static_cast<unsigned char>(equipment));
    for (int i = 0; i < equipment; ++i)
        WriteOffer(buf, 200 + i, 4, 48, '2', 1.0f);
    buf.Write<unsigned char>(static_cast<unsigned char>(materials));
    for (int i = 0; i < materials; ++i)
        WriteOffer(buf, 300 + i, 0, 7, '2', 0.5f);
    return buf;
}

TEST_F(StoreTest, ReadsThreeListsOfRawOffers)
{
    CHeapBytes bytes(ThreeLists(2, 1, 3));
    CBufReader in = bytes.Reader();
    PlayerTimesLimit limit {};
    CReference<CStore> store(new CStore(in, limit));
    ASSERT_EQ(store->GetGoodsOffers().size(), 2u);
    ASSERT_EQ(store->GetEquipmentOffers().size(), 1u);
    ASSERT_EQ(store->GetMaterialOffers().size(), 3u);
    const Commodity& c = store->GetGoodsOffers()[1];
    EXPECT_EQ(c.m_nTemplateID, 101u);
    EXPECT_EQ(c.m_nPrice, 5u);
    EXPECT_EQ(c.m_nPriceUnit, '1');
    EXPECT_FLOAT_EQ(c.m_fSaleFactor, 0.8f);
    EXPECT_EQ(c.m_Pad5[0], 0); // padding is not carried over
    EXPECT_EQ(store->GetEquipmentOffers()[0].m_nType, 4);
    EXPECT_EQ(store->GetMaterialOffers()[2].m_nTemplateID, 302u);
    // Nothing may remain after the third list, or the reader and the written record layout would
    // disagree on a size.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
}

TEST_F(StoreTest, ACountBeyondTheDataStopsAtTheLastWholeOffer)
{
    CBufFile buf;
    // The count promises 200 offers, but only one whole record and four bytes of a second follow.
    // Reading must keep the whole one, drop the cut one and find nothing left for the equipment
    // list.
    buf.Write<unsigned char>(200);
    WriteOffer(buf, 7, 0, 1, '1', 1.0f);
    buf.Write<unsigned int>(9); // a cut record
    CHeapBytes bytes(buf);
    CBufReader in = bytes.Reader();
    CReference<CStore> store(new CStore(in));
    ASSERT_EQ(store->GetGoodsOffers().size(), 1u);
    EXPECT_TRUE(store->GetEquipmentOffers().empty());
}

TEST_F(StoreTest, ZeroCountsEmptyTheOffersButKeepTheRowLists)
{
    SRand::Inst()->m_State = 1;
    CHeapBytes first(ThreeLists(1, 1, 1));
    CBufReader in1 = first.Reader();
    CReference<CStore> store(new CStore(in1));
    store->RefreshWuping();
    // Taken by value before the second Init, so the comparison at the end is against the rows as
    // the refresh left them.
    std::vector<int> rows = store->GetGoodsRows();
    ASSERT_FALSE(rows.empty());

    CHeapBytes empty(ThreeLists(0, 0, 0));
    CBufReader in2 = empty.Reader();
    store->Init(in2);
    EXPECT_TRUE(store->GetGoodsOffers().empty());
    EXPECT_TRUE(store->GetEquipmentOffers().empty());
    EXPECT_TRUE(store->GetMaterialOffers().empty());
    EXPECT_EQ(store->GetGoodsRows(), rows);
}

TEST_F(StoreTest, ExchangeCountOfAnotherDayIsZeroButBuyCountAndTimeStay)
{
    const uint64_t now = GetLocalTime();
    struct Case
    {
        const char* name;
        uint64_t time;
        uint16_t expected;
    };
    // The stored count of 4 is reported only if the stored time falls on the current day. One day
    // earlier, or a time of 0, gives 0, while the buy count of 9 and the time itself come back
    // unchanged.
    const Case cases[] = {
        { "today", now, 4 },
        { "yesterday", now - MS_PER_DAY, 0 },
        { "never", 0, 0 },
    };
    for (const Case& c : cases) {
        PlayerTimesLimit limit {};
        limit.m_nCount = 4;
        limit.m_nBuyCount = 9;
        limit.m_nTime = c.time;
        CHeapBytes bytes(ThreeLists(0, 0, 0));
        CBufReader in = bytes.Reader();
        CReference<CStore> store(new CStore(in, limit));
        EXPECT_EQ(store->GetGoldCoinExchangeCount(), c.expected) << c.name;
        EXPECT_EQ(store->GetBuyGoldCoinExchangeCount(), 9) << c.name;
        EXPECT_EQ(store->GetGoldCoinExchangeLastTime(), c.time) << c.name;
    }
}

TEST_F(StoreTest, OfferTestDrawsOnlyForRowsOfItsKindBelowClassHundred)
{
    // A row of the wrong kind or outside the table is refused before any draw, and class 100 is
    // accepted without one. Otherwise one draw picks a class, and the row is offered if that class
    // is its own.
    struct Case
    {
        int row;
        bool equipment; // FindZhuangbei instead of FindWuping
        uint32_t seed;
        bool offered;
        int draws;
    };
    // Seed 1 draws 42 first (class 0), seed 4 draws 6... worked out below per case.
    const Case cases[] = {
        { 0, false, 1, true, 0 }, // class 100
        { 3, false, 1, false, 0 }, // an equipment row in the goods test
        { 0, true, 1, false, 0 }, // a goods row in the equipment test
        { 3, true, 1, true, 0 }, // equipment, class 100
        { 1, false, 1, false, 1 }, // class 10, draw 42: class 0 drawn
        { 2, false, 1, true, 1 }, // class 0, draw 42
        { 60, false, 1, false, 0 }, // beyond the table
        { -1, false, 1, false, 0 },
    };
    for (const Case& c : cases) {
        // The generator is shared by all tests, so each case sets its own seed; otherwise the
        // draws of the case before would shift the result.
        SRand::Inst()->m_State = c.seed;
        bool offered = c.equipment ? CStore::FindZhuangbei(c.row) : CStore::FindWuping(c.row);
        EXPECT_EQ(offered, c.offered) << c.row;
        // The number of draws matters as much as the answer: one draw too many would change every
        // later result of a refresh.
        EXPECT_EQ(SRand::Inst()->m_State, StateAfter(c.seed, c.draws)) << c.row;
    }
}

TEST_F(StoreTest, ClassTenRowIsOfferedOnADrawOfTenOrLess)
{
    // From state 1 the fourth draw gives n = 1 (42, 68, 35, 1).
    SRand::Inst()->m_State = StateAfter(1, 3);
    EXPECT_TRUE(CStore::FindWuping(1));
    // The first call used up the draw, so the state is put back. The same draw of 1 that selects
    // the class 10 row must refuse the class 0 row.
    SRand::Inst()->m_State = StateAfter(1, 3);
    EXPECT_FALSE(CStore::FindWuping(2));
}

TEST_F(StoreTest, GoodsRefreshFollowsTheDrawsOfSelectionItemsAndSaleFactors)
{
    // From state 1 the draws give n = 42 68 35 1 70 25 | 79 59 63 65 | 6 46 82 28.
    // Selection: row 1 (class 10) 42 no, row 2 (class 0) 68 yes, row 3 is equipment
    // (no draw), row 4 (class 10) 35 no, row 5 (class 0) 1 no; rows 6-13 always:
    // ten rows, row 14 is never tested.
    // Offers: row 0 no marks; row 2 70 -> 1.0; row 6 (half 20) 25 -> 0.5; row 7 makes
    // the blade (four draws) then 6 -> 0.5; row 8 one mark, no draw; row 9 46 -> 1.0;
    // row 10 82 -> 1.0; row 11 (eighty 20) 28 -> 0.8; rows 12, 13 no marks.
    SRand::Inst()->m_State = 1;
    CHeapBytes bytes(ThreeLists(0, 0, 0));
    CBufReader in = bytes.Reader();
    CReference<CStore> store(new CStore(in));
    store->RefreshWuping();

    EXPECT_EQ(store->GetGoodsRows(), (std::vector<int> { 0, 2, 6, 7, 8, 9, 10, 11, 12, 13 }));
    struct Offer
    {
        unsigned int id;
        unsigned int price;
        unsigned char unit;
        float factor;
    };
    // One entry for each selected row, in row order, so index 3 belongs to row 7, the blade.
    const Offer expected[] = {
        { 1, 2, '1', 1.0f },
        { 3, 4, '1', 1.0f },
        { 1, 2, '1', 0.5f },
        { 30, 50, '2', 0.5f },
        { 1, 2, '1', 1.0f },
        { 2, 3, '1', 1.0f },
        { 2, 3, '1', 1.0f },
        { 3, 4, '1', 0.8f },
        { 1, 2, '1', 1.0f },
        { 2, 3, '1', 1.0f },
    };
    const std::vector<Commodity>& offers = store->GetGoodsOffers();
    ASSERT_EQ(offers.size(), 10u);
    for (size_t i = 0; i < offers.size(); ++i) {
        EXPECT_EQ(offers[i].m_nTemplateID, expected[i].id) << i;
        EXPECT_EQ(offers[i].m_nPrice, expected[i].price) << i;
        EXPECT_EQ(offers[i].m_nPriceUnit, expected[i].unit) << i;
        EXPECT_FLOAT_EQ(offers[i].m_fSaleFactor, expected[i].factor) << i;
    }
    EXPECT_EQ(offers[3].m_nType, 4); // the weapon's type
    // Four draws for the selection, four to make the blade and six for sale factors add up to 14.
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(1, 14));
}

TEST_F(StoreTest, EquipmentRefillWalksFromRowSixAtRowThirtyTwoAndListsRowsTwice)
{
    // The only equipment rows are 3 and 31 (class 100, no draws). Each refill pass starts
    // at 32, whose walk appends row 31 once more, until ten rows stand.
    SRand::Inst()->m_State = 7;
    CHeapBytes bytes(ThreeLists(0, 0, 0));
    CBufReader in = bytes.Reader();
    CReference<CStore> store(new CStore(in));
    // The argument is the level used for the generated equipment. The result has row 3 once and
    // row 31 nine times, and each repeated row produces an offer of its own.
    store->RefreshZhuangBei(10);

    EXPECT_EQ(store->GetEquipmentRows(), (std::vector<int> { 3, 31, 31, 31, 31, 31, 31, 31, 31, 31 }));
    const std::vector<Commodity>& offers = store->GetEquipmentOffers();
    ASSERT_EQ(offers.size(), 10u);
    // Row 3 (id 6): purple of level 10 of any type, other-equipment price 50 - 2.
    EXPECT_TRUE(offers[0].m_nTemplateID == 31 || offers[0].m_nTemplateID == 60);
    // Level 10 at 5 per level is 50, and quality 3 takes 4 percent off, which gives 48.
    EXPECT_EQ(offers[0].m_nPrice, 48u);
    EXPECT_EQ(offers[0].m_nPriceUnit, '1');
    // Row 31 (id 20): purple gloves, hand price 200 - 4.
    for (size_t i = 1; i < offers.size(); ++i) {
        EXPECT_EQ(offers[i].m_nTemplateID, 60u) << i;
        EXPECT_EQ(offers[i].m_nPrice, 196u) << i;
        EXPECT_FLOAT_EQ(offers[i].m_fSaleFactor, 1.0f) << i;
    }
}

TEST_F(StoreTest, MaterialsAreTheClassHundredRowsWithoutADraw)
{
    SRand::Inst()->m_State = 99;
    CHeapBytes bytes(ThreeLists(0, 0, 0));
    CBufReader in = bytes.Reader();
    CReference<CStore> store(new CStore(in));
    store->RefreshCailiao();
    EXPECT_EQ(store->GetMaterialRows(), (std::vector<int> { 38, 40, 42, 44, 46, 48, 50 }));
    ASSERT_EQ(store->GetMaterialOffers().size(), 7u);
    EXPECT_EQ(store->GetMaterialOffers()[0].m_nTemplateID, 1u);
    EXPECT_EQ(store->GetMaterialOffers()[0].m_nPriceUnit, '2');
    // An unchanged state proves that neither the row selection nor the sale factors of these
    // offers used a draw.
    EXPECT_EQ(SRand::Inst()->m_State, 99u);
}

TEST_F(StoreTest, EquipmentLevelRoundsToTheStepWithinOneToFifty)
{
    struct Case
    {
        int level, step, expected;
    };
    // The results match dropping the level to a multiple of five, adding the step and clamping to
    // 1 to 50. Level 23 becomes 20, and step 5 makes it 25; level 3 with step -5 falls below the
    // range and gives 1. The largest int as a step must end at 50 and not wrap to a negative
    // level.
    const Case cases[] = {
        { 23, 5, 25 },
        { 23, -5, 15 },
        { 23, 0, 20 },
        { 27, 0, 25 },
        { 48, 5, 50 },
        { 3, -5, 1 },
        { 50, 5, 50 },
        { 1, -5, 1 },
        { 44, 0, 40 },
        { 45, 0, 45 },
        { 0, 0, 1 },
        { 10, 2147483647, 50 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStore::ProducePropLevel(c.level, c.step), c.expected) << c.level << " " << c.step;
}

TEST_F(StoreTest, PriceRulesByQualityAndStep)
{
    struct Case
    {
        // The three price rules share this signature, so one table can run them all through a
        // function pointer.
        unsigned int (*rule)(unsigned char, unsigned short, int);
        unsigned char quality;
        unsigned short level;
        int step;
        unsigned int expected;
    };
    // Fractions are cut, not rounded: level 23 costs 115, less 4 percent is 110.4, so 110. For
    // other equipment, a quality of 5 or a step of 10 has no price and gives 0.
    const Case cases[] = {
        { &CStore::OtherEquipPrice, 3, 10, 0, 48 },
        { &CStore::OtherEquipPrice, 4, 10, 0, 50 },
        { &CStore::OtherEquipPrice, 3, 23, 0, 110 }, // 115 - 4.6 truncated
        { &CStore::OtherEquipPrice, 4, 10, 10, 0 },
        { &CStore::OtherEquipPrice, 5, 10, 0, 0 },
        { &CStore::OtherEquipPrice, 4, 7, -5, 21 },
        { &CStore::HandEquipPrice, 4, 10, 5, 300 },
        { &CStore::HandEquipPrice, 3, 10, -5, 136 },
        { &CStore::SubWeaponEquipPrice, 3, 10, 5, 197 },
        { &CStore::SubWeaponEquipPrice, 4, 10, -5, 60 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rule(c.quality, c.level, c.step), c.expected)
            << int(c.quality) << " " << c.level << " " << c.step;
}

TEST_F(StoreTest, PurchaseRemovesTheFirstOfferOfTheIdOnItsPage)
{
    CBufFile buf;
    buf.Write<unsigned char>(3);
    // The two offers with id 1 differ in price, 2 and 4, so the price that remains shows which of
    // them the purchase removed.
    WriteOffer(buf, 1, 0, 2, '1', 1.0f);
    WriteOffer(buf, 2, 0, 3, '1', 1.0f);
    WriteOffer(buf, 1, 0, 4, '1', 1.0f);
    buf.Write<unsigned char>(0);
    buf.Write<unsigned char>(0);
    CHeapBytes bytes(buf);
    CBufReader in = bytes.Reader();
    CReference<CStore> store(new CStore(in));

    CReference<CProp> item = store->StoreBuySingle(0, 1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetID(), 1u);
    ASSERT_EQ(store->GetGoodsOffers().size(), 2u);
    EXPECT_EQ(store->GetGoodsOffers()[0].m_nTemplateID, 2u);
    EXPECT_EQ(store->GetGoodsOffers()[1].m_nPrice, 4u);

    EXPECT_FALSE(store->StoreBuySingle(0, 999)); // no template: nothing removed
    EXPECT_FALSE(store->StoreBuySingle(2, 1)); // no such page
    // Both failed purchases return an empty reference and must leave the two remaining offers in
    // place.
    EXPECT_EQ(store->GetGoodsOffers().size(), 2u);

    store->DeleteWuPingID(2);
    ASSERT_EQ(store->GetGoodsOffers().size(), 1u);
    // One diamond converts to 10000 money. The product is kept in 32 bits, so 5000000000 loses
    // 4294967296 once and becomes 705032704.
    EXPECT_EQ(CStore::DiamodToMoney(3), 30000u);
    EXPECT_EQ(CStore::DiamodToMoney(500000), 705032704u); // 5e9 modulo 2^32
}

TEST_F(StoreTest, ExchangeCountWrapsAtSixteenBits)
{
    PlayerTimesLimit limit {};
    limit.m_nCount = 65535;
    // The time has to be today, since a count from another day reads as 0 and would hide the wrap.
    // Adding 2 to 65535 gives 65537, which leaves 1 in sixteen bits.
    limit.m_nTime = GetLocalTime();
    CHeapBytes bytes(ThreeLists(0, 0, 0));
    CBufReader in = bytes.Reader();
    CReference<CStore> store(new CStore(in, limit));
    store->ModifyGoldCoinExchangeCount(2);
    EXPECT_EQ(store->GetGoldCoinExchangeCount(), 1);
    // Only the day is compared, because the clock moves on by some milliseconds between the two
    // readings.
    EXPECT_EQ(DayNumber(store->GetGoldCoinExchangeLastTime()), DayNumber(GetLocalTime()));
}

} // namespace
