/*
 * Checks the arena shop by reading hand-written blocks into it, refreshing it, buying from it and
 * packing it again. ShopBlock gives the layout that both the constructor and InitOfflinePvShop
 * read and PackOfflinePvShopData writes, so all of them must agree on the order. The refresh count
 * is tied to the stored day, while the offers live on until a refresh or a purchase changes them.
 * Refreshing draws from the shared SRand, and its test replays the same draws on a generator of
 * its own.
 */
#include "model/COfflinePvPShop.h"

#include "HeapBytes.h"
#include "SocialWorld.h"
#include "data/LocalTime.h"
#include "model/CPropTemplateEquipment.h"
#include "model/DayNumber.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ArenaShopTest : public CSocialWorld
{
};

// The header takes 2 + 8 + 2 + 1 = 13 bytes. The offers are identical, all of template 35 at 500,
// so tests can tell them apart only by their number.
CBufFile ShopBlock(uint16_t marker, uint64_t time, uint16_t count, int offers)
{
    CBufFile buf;
    buf.Write(marker);
    buf.Write(time);
    buf.Write(count);
    buf.Write<unsigned char>(static_cast<unsigned char>(offers));
    for (int i = 0; i < offers; ++i)
        WriteOffer(buf, 35, 4, 500, 0, 1.0f);
    return buf;
}

TEST_F(ArenaShopTest, BlockKeepsTheCountOnlyForToday)
{
    const uint64_t now = GetLocalTime();
    struct Case
    {
        const char* name;
        uint64_t time;
        uint16_t expected;
    };
    // The count of 3 stands if the stored time is today and reads as 0 for yesterday; the time
    // itself is kept as read in both cases.
    const Case cases[] = { { "today", now, 3 }, { "yesterday", now - MS_PER_DAY, 0 } };
    for (const Case& c : cases) {
        CHeapBytes bytes(ShopBlock(0xFFFF, c.time, 3, 2));
        CBufReader in = bytes.Reader();
        CReference<COfflinePvPShop> shop(new COfflinePvPShop(in));
        EXPECT_EQ(shop->GetRefreshTimes(), c.expected) << c.name;
        EXPECT_EQ(shop->GetLastRefreshTime(), c.time) << c.name;
        EXPECT_EQ(shop->GetOffers().size(), 2u) << c.name; // offers of an earlier day stay
    }
}

TEST_F(ArenaShopTest, BlockWithoutMarkerLeavesTheShopAsItWas)
{
    const uint64_t now = GetLocalTime();
    CHeapBytes first(ShopBlock(0xFFFF, now, 4, 3));
    CBufReader in1 = first.Reader();
    CReference<COfflinePvPShop> shop(new COfflinePvPShop(in1));

    // The marker is off by one, while count 9 and zero offers differ from the first block, so
    // reading on would show at once.
    CHeapBytes wrong(ShopBlock(0xFFFE, now, 9, 0));
    CBufReader in2 = wrong.Reader();
    shop->InitOfflinePvShop(in2);
    EXPECT_EQ(shop->GetOffers().size(), 3u);
    EXPECT_EQ(shop->GetRefreshTimes(), 4);
}

TEST_F(ArenaShopTest, PackWritesTheBlockItReads)
{
    const uint64_t now = GetLocalTime();
    CBufFile original = ShopBlock(0xFFFF, now, 2, 1);
    CHeapBytes bytes(original);
    CBufReader in = bytes.Reader();
    CReference<COfflinePvPShop> shop(new COfflinePvPShop(in));
    CBufFile packed;
    shop->PackOfflinePvShopData(packed);
    ASSERT_EQ(packed.GetBufLen(), original.GetBufLen());
    // Padding goes out as zero; everything else as read.
    EXPECT_EQ(std::string(packed.GetBuffer(), 13), std::string(original.GetBuffer(), 13));
    Commodity offer;
    // The offer begins at byte 13, which need not suit the alignment of Commodity, so it is copied
    // out and not read through a cast pointer.
    std::memcpy(&offer, packed.GetBuffer() + 13, sizeof(offer));
    EXPECT_EQ(offer.m_nTemplateID, 35u);
    EXPECT_EQ(offer.m_Pad5[0], 0);
}

TEST_F(ArenaShopTest, RefreshMakesTenSpecialOffersOfLevelThirtyOrange)
{
    CHeapBytes bytes(ShopBlock(0xFFFF, GetLocalTime(), 1, 0));
    CBufReader in = bytes.Reader();
    CReference<COfflinePvPShop> shop(new COfflinePvPShop(in));
    SRand::Inst()->m_State = 12345;
    shop->Refresh();

    // Each offer: one draw picks 35 or 41, making it draws four more.
    SRand expect;
    // A second generator starts from the same state and is stepped by hand beside the shop's
    // results.
    expect.m_State = 12345;
    ASSERT_EQ(shop->GetOffers().size(), 10u);
    for (const Commodity& c : shop->GetOffers()) {
        unsigned int pick = expect.Rand<unsigned int>(0, 2);
        // These four numbers are not compared but must be used up, or the next pick would be out
        // of step. Ten offers take 10 * 5 = 50 draws.
        for (int i = 0; i < 4; ++i)
            expect.Rand();
        EXPECT_EQ(c.m_nTemplateID, pick == 0 ? 35u : 41u);
        EXPECT_EQ(c.m_nPrice, 500u);
        EXPECT_EQ(c.m_nPriceUnit, 0);
    }
    EXPECT_EQ(SRand::Inst()->m_State, expect.m_State);
    EXPECT_EQ(shop->GetRefreshTimes(), 2);
    EXPECT_EQ(DayNumber(shop->GetLastRefreshTime()), DayNumber(GetLocalTime()));
    auto* t = static_cast<CPropTemplateEquipment*>(
        CPropTemplate::GetTemplateByID(shop->GetOffers()[0].m_nTemplateID));
    EXPECT_TRUE(t->IsSpecial());
}

TEST_F(ArenaShopTest, PurchaseRemovesOneOfferAndGivesASpecialItem)
{
    CHeapBytes bytes(ShopBlock(0xFFFF, GetLocalTime(), 0, 2));
    CBufReader in = bytes.Reader();
    CReference<COfflinePvPShop> shop(new COfflinePvPShop(in));
    // Both offers have id 35, yet one purchase takes just one of them.
    CReference<CProp> item = shop->BuySingle(35);
    ASSERT_TRUE(item);
    EXPECT_TRUE(static_cast<CPropEquipment*>(item.GetPtr())->IsSpecial());
    EXPECT_EQ(shop->GetOffers().size(), 1u);
    EXPECT_FALSE(shop->BuySingle(999));
    EXPECT_EQ(shop->GetOffers().size(), 1u);
    // The count is 16 bits wide and starts at 0: adding 65535 reaches its maximum, and 1 more
    // wraps it to 0.
    shop->ModifyRefreshTime(65535);
    EXPECT_EQ(shop->GetRefreshTimes(), 65535);
    shop->ModifyRefreshTime(1);
    EXPECT_EQ(shop->GetRefreshTimes(), 0);
}

} // namespace
