// The store and arena shop answers, from their bytes to the shop models and currencies.
#include "HeapBytes.h"
#include "SocialWorld.h"
#include "data/LocalTime.h"
#include "model/COfflinePvPShop.h"
#include "model/CStore.h"
#include "model/DayNumber.h"
#include "protocol/ShopMessages.h"

#include <gtest/gtest.h>

namespace {

// Sends the answers of the store and of the arena shop to a player and checks the offers, counters
// and reputation afterwards. StoreBlock and ArenaShop build the variable tails, which open with a
// 0xFFFF marker and replace the offers held before. The store model appears with the first
// successful answer, whereas the arena shop has to be set up from login data first; without it an
// arena answer still takes its price but has nowhere to put the offers.
class ShopMessagesTest : public CSocialWorld
{
protected:
    void SetUp() override
    {
        CSocialWorld::SetUp();
        m_pPlayer = MakeSocialPlayer();
    }
    std::unique_ptr<CPlayer> m_pPlayer;
};

// The store block: marker, an optional limit record, the exchange fields, three lists
// of goods offers.
CBufFile StoreBlock(int goods, bool withLimit, uint64_t limitTime, uint16_t marker = 0xFFFF)
{
    CBufFile buf;
    buf.Write(marker);
    // This byte tells the reader whether the limit record follows; without the record the exchange
    // fields come right after it.
    buf.Write<unsigned char>(withLimit ? 1 : 0);
    if (withLimit) {
        // These two, 3 and 6, are the counts that GetGoldCoinExchangeCount and
        // GetBuyGoldCoinExchangeCount return while the limit time is current.
        buf.Write<unsigned short>(3);
        buf.Write<unsigned short>(6);
        buf.Write<unsigned int>(0);
        buf.Write(limitTime);
    }
    buf.Write<unsigned char>(1);
    buf.Write<long long>(-2);
    buf.Write<unsigned short>(8);
    // The count is one byte, so goods above 255 would no longer match the records written below.
    buf.Write<unsigned char>(static_cast<unsigned char>(goods));
    for (int i = 0; i < goods; ++i)
        WriteOffer(buf, 1, 0, 2, '1', 1.0f);
    // The second list holds the one equipment offer, and the zero after it is the count of an
    // empty third list.
    buf.Write<unsigned char>(1);
    WriteOffer(buf, 31, 4, 48, '1', 1.0f);
    buf.Write<unsigned char>(0);
    return buf;
}

TEST_F(ShopMessagesTest, EveryStoreAnswerReadsTheBlockOnlyOnSuccess)
{
    struct Case
    {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing. Each one hides
        // where its message keeps the success byte: offset 8, 12, 20 or 14.
        void (*deliver)(CPlayer&, unsigned char ok, const CBufFile& tail);
    };
    const Case cases[] = {
        { "refresh",
            [](CPlayer& p, unsigned char ok, const CBufFile& tail) {
                Deliver<CS2C_RefreshShop>(p, CMessageBody(12).Put<unsigned char>(8, ok).Tail(tail));
            } },
        { "buy all",
            [](CPlayer& p, unsigned char ok, const CBufFile& tail) {
                Deliver<CS2C_StoreBuyAll>(
                    p, CMessageBody(20).Put<unsigned char>(12, ok).Put<unsigned char>(16, 2).Tail(tail));
            } },
        { "buy one",
            [](CPlayer& p, unsigned char ok, const CBufFile& tail) {
                Deliver<CS2C_StoreBuySingleproduct>(
                    p, CMessageBody(24).Put<unsigned int>(16, 1).Put<unsigned char>(20, ok).Tail(tail));
            } },
        { "buy material",
            [](CPlayer& p, unsigned char ok, const CBufFile& tail) {
                Deliver<CS2C_StoreBuyCailiao>(p, CMessageBody(20).Put<unsigned char>(14, ok).Tail(tail));
            } },
    };
    for (const Case& c : cases) {
        // A new player for each message, so that the null check after the refusal really shows
        // that no store was created.
        std::unique_ptr<CPlayer> player = MakeSocialPlayer();
        // An ok of 2 is refused like a 0, and the valid block behind it must stay unread.
        c.deliver(*player, 2, StoreBlock(4, true, GetLocalTime()));
        EXPECT_EQ(Notices(), "Request failed\n") << c.name;
        EXPECT_EQ(player->GetStoreData(), nullptr) << c.name;

        c.deliver(*player, 1, StoreBlock(4, true, GetLocalTime()));
        EXPECT_EQ(Notices(), "") << c.name;
        ASSERT_NE(player->GetStoreData(), nullptr) << c.name;
        EXPECT_EQ(player->GetStoreData()->GetGoodsOffers().size(), 4u) << c.name;
        EXPECT_EQ(player->GetStoreData()->GetEquipmentOffers().size(), 1u) << c.name;
        EXPECT_EQ(player->GetStoreData()->GetGoldCoinExchangeCount(), 3) << c.name;
        EXPECT_EQ(player->GetStoreData()->GetBuyGoldCoinExchangeCount(), 6) << c.name;

        // Two goods replace the four instead of joining them. The absent limit record also resets
        // the exchange count from 3 to 0.
        c.deliver(*player, 1, StoreBlock(2, false, 0));
        EXPECT_EQ(player->GetStoreData()->GetGoodsOffers().size(), 2u) << c.name;
        EXPECT_EQ(player->GetStoreData()->GetGoldCoinExchangeCount(), 0) << c.name; // zero record

        // Without its marker the block changes nothing.
        c.deliver(*player, 1, StoreBlock(5, false, 0, 0x0102));
        EXPECT_EQ(player->GetStoreData()->GetGoodsOffers().size(), 2u) << c.name;
    }
}

CBufFile ArenaShop(int offers)
{
    CBufFile buf;
    buf.Write<unsigned short>(0xFFFF);
    buf.Write<unsigned long long>(GetLocalTime());
    buf.Write<unsigned short>(2);
    buf.Write<unsigned char>(static_cast<unsigned char>(offers));
    for (int i = 0; i < offers; ++i)
        WriteOffer(buf, 35, 4, 500, 0, 1.0f);
    return buf;
}

// A player whose login data carried an arena shop of one offer.
void GiveArenaShop(CPlayer& player)
{
    // The bytes are held in a named local because the reader is given a pointer into them; they
    // must live until the shop has been read.
    CHeapBytes bytes(ArenaShop(1));
    CBufReader in = bytes.Reader();
    player.InitOfflinePvPShop(in);
}

TEST_F(ShopMessagesTest, ArenaShopAnswersPayReputationOnlyOnSuccess)
{
    m_pPlayer->ModifyReputation(1000);
    // Reputation and shop are given before the event log is attached, so the log holds the two
    // payments alone.
    GiveArenaShop(*m_pPlayer);
    Notices();
    ASSERT_NE(m_pPlayer->GetPvPStoreData(), nullptr);
    CPlayerEventLog events(*m_pPlayer);

    // The refresh keeps its success byte at offset 10 and the purchase further down at 8. Refused,
    // it neither pays 100 nor swaps the one offer for ten.
    Deliver<CS2C_RefreshOfflinePvPShop>(
        *m_pPlayer, CMessageBody(16).Put<unsigned int>(4, 100).Put<unsigned char>(10, 0).Tail(ArenaShop(10)));
    EXPECT_EQ(Notices(), "Request failed\n");
    EXPECT_EQ(m_pPlayer->GetPvPStoreData()->GetOffers().size(), 1u);

    Deliver<CS2C_RefreshOfflinePvPShop>(
        *m_pPlayer, CMessageBody(16).Put<unsigned int>(4, 100).Put<unsigned char>(10, 1).Tail(ArenaShop(10)));
    EXPECT_EQ(m_pPlayer->GetPvPStoreData()->GetOffers().size(), 10u);
    EXPECT_EQ(m_pPlayer->GetReputation(), 900u);

    Deliver<CS2C_OfflinePvPShopBuySingle>(
        *m_pPlayer, CMessageBody(12).Put<unsigned int>(4, 500).Put<unsigned char>(8, 1).Tail(ArenaShop(9)));
    EXPECT_EQ(m_pPlayer->GetPvPStoreData()->GetOffers().size(), 9u);
    // 1000 - 100 for the refresh leaves 900, and 900 - 500 for the purchase leaves 400.
    EXPECT_EQ(m_pPlayer->GetReputation(), 400u);
    EXPECT_EQ(events.m_Events, (std::vector<std::string> { "16:-100", "16:-500" }));
}

// The price is taken from the fixed part before the shop matters, 1000 - 500 = 500, and the answer
// does not create a shop from its tail.
TEST_F(ShopMessagesTest, ArenaAnswerWithoutAShopPaysButIgnoresTheTail)
{
    m_pPlayer->ModifyReputation(1000);
    Deliver<CS2C_OfflinePvPShopBuySingle>(
        *m_pPlayer, CMessageBody(12).Put<unsigned int>(4, 500).Put<unsigned char>(8, 1).Tail(ArenaShop(9)));
    EXPECT_EQ(m_pPlayer->GetPvPStoreData(), nullptr);
    EXPECT_EQ(m_pPlayer->GetReputation(), 500u);
}

TEST_F(ShopMessagesTest, LoginSectionOfTheArenaShopCarriesItsOwnMarker)
{
    // The braces keep this an object; with CBufFile() the line would declare a function instead.
    CHeapBytes wrong(CBufFile {});
    CBufReader none = wrong.Reader();
    m_pPlayer->InitOfflinePvPShop(none);
    ASSERT_NE(m_pPlayer->GetPvPStoreData(), nullptr); // an empty shop
    EXPECT_TRUE(m_pPlayer->GetPvPStoreData()->GetOffers().empty());
    // A second login section fills the shop that the empty one left, with its one offer and the
    // refresh count 2.
    GiveArenaShop(*m_pPlayer);
    EXPECT_EQ(m_pPlayer->GetPvPStoreData()->GetOffers().size(), 1u);
    EXPECT_EQ(m_pPlayer->GetPvPStoreData()->GetRefreshTimes(), 2);
}

} // namespace
