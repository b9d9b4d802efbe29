// The server's activity state held by the activity model for the process.
#include "model/CHuoDong.h"

#include "CommonFile/CReference.h"
#include "HeapBytes.h"

#include <gtest/gtest.h>

namespace {

// This is 2^48 - 1, so far beyond the present clock in milliseconds that an activity ending then
// is still running.
const uint64_t FAR_AHEAD = 0xFFFFFFFFFFFFull;

// The id is also written as the text, so a check for "3" proves that the right activity landed in
// the right slot.
void WriteActivity(CBufFile& buf, int id, uint64_t end)
{
    buf.Write(id);
    buf.Write(std::to_string(id));
    buf.Write<unsigned long long>(1);
    buf.Write(end);
    buf.Write<unsigned char>(0);
}

class HuoDongServerTest : public ::testing::Test
{
protected:
    // The state under test is static and outlives a test, so it is closed before and after each
    // one; otherwise results would depend on the order of the tests.
    void SetUp() override { CloseAll(); }
    void TearDown() override { CloseAll(); }
    static void CloseAll()
    {
        CHuoDong::CloseRechargeEvent();
        CHuoDong::CloseRechargeHuoDong();
        CHuoDong::CloseLimitSaleEvent();
        CHuoDong::CloseDoubleRechargeEvent();
    }
    // Recharge (with its total and reward ratio) and limited sale; the double recharge
    // as given.
    static void Load(bool recharge, bool doubleRecharge)
    {
        CBufFile buf;
        buf.Write<unsigned char>(recharge ? 1 : 0);
        if (recharge) {
            WriteActivity(buf, 1, FAR_AHEAD);
            buf.Write<int>(-7);
        }
        buf.Write<unsigned char>(1);
        WriteActivity(buf, 2, 1); // ended long ago
        // The reward ratio belongs to the recharge although it stands after the sale. Without a
        // recharge even its presence byte is missing, and a reader expecting one would take the
        // double recharge's flag instead.
        if (recharge) {
            buf.Write<unsigned char>(1);
            WriteActivity(buf, 3, FAR_AHEAD);
        }
        buf.Write<unsigned char>(doubleRecharge ? 1 : 0);
        if (doubleRecharge)
            WriteActivity(buf, 4, FAR_AHEAD);
        CHeapBytes bytes(buf);
        CBufReader in = bytes.Reader();
        CHuoDong::InitSystemHuoDong(in);
        EXPECT_EQ(in.GetBytesLeft(), 0u);
    }
};

TEST_F(HuoDongServerTest, StateIsWrittenAsThePlayerPartsThatClientsRead)
{
    Load(true, true);
    EXPECT_EQ(CHuoDong::GetTotalRechargeAmount(), -7);
    CBufFile part;
    // The three parts share one buffer without any tags, so the player below has to read them in
    // the order they are written here. The recharge part carries the total and the reward ratio
    // with it.
    CHuoDong::GetRechargeEvent(part);
    CHuoDong::GetDoubleRechargeEvent(part);
    CHuoDong::GetLimitSaleEvent(part);
    CHeapBytes bytes(part);
    CBufReader in = bytes.Reader();
    CReference<CHuoDong> player(new CHuoDong());
    player->InitRechargeHuoDong(in);
    player->InitDoubleRechargeHuoDong(in);
    player->InitLimitSaleHuoDong(in);
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(player->GetFullServiceRechargeAmount(), -7);
    ASSERT_NE(player->GetCurRechargeHuoDong(), nullptr);
    EXPECT_EQ(player->GetCurRechargeHuoDong()->m_strText, "3");
    EXPECT_EQ(player->GetCurDoubleRechargeEvent()->m_nID, 4);
    EXPECT_EQ(player->GetLimitSaleEndTime(), 1u);

    struct Case
    {
        uint8_t type;
        bool expired;
    };
    // Types 1 to 4 match the ids given in Load. Type 2, the sale, ended at time 1 and is expired;
    // 5 names no activity and counts as expired too, while 0 does not.
    const Case cases[] = { { 0, false }, { 1, false }, { 2, true }, { 3, false }, { 4, false }, { 5, true } };
    for (const Case& c : cases)
        EXPECT_EQ(CHuoDong::IsExpired(c.type), c.expired) << int(c.type);
}

TEST_F(HuoDongServerTest, AbsentPartsCloseTheirActivities)
{
    Load(true, true);
    // On the server side an absent part closes its activity, and the total falls from -7 to 0 with
    // the recharge.
    Load(false, false); // no reward-ratio byte is read without the recharge activity
    EXPECT_TRUE(CHuoDong::IsExpired(1));
    EXPECT_TRUE(CHuoDong::IsExpired(3));
    EXPECT_TRUE(CHuoDong::IsExpired(4));
    EXPECT_EQ(CHuoDong::GetTotalRechargeAmount(), 0);
    CBufFile part;
    CHuoDong::GetRechargeEvent(part);
    // Without a recharge the part is its presence byte alone.
    EXPECT_EQ(part.GetBufLen(), 1u);

    // The reward ratio can be set by itself: type 3 runs again although the recharge stays closed.
    RechargeEvent ratio;
    ratio.m_nEndTime = FAR_AHEAD;
    CHuoDong::InitRechargEvent(ratio);
    EXPECT_FALSE(CHuoDong::IsExpired(3));
}

TEST_F(HuoDongServerTest, PurchasesCountServerWideAndPerPlayer)
{
    Load(true, false);
    CBufFile stat;
    // The statistic is a count followed by pairs of good id and number sold: 40 of good 5 and 3 of
    // good 9.
    stat.Write<unsigned short>(2);
    stat.Write<unsigned int>(5);
    stat.Write<unsigned int>(40);
    stat.Write<unsigned int>(9);
    stat.Write<unsigned int>(3);
    CHeapBytes statBytes(stat);
    CBufReader in = statBytes.Reader();
    CHuoDong::InitSystemLimitSaleStat(in);

    CReference<CHuoDong> player(new CHuoDong());
    // A purchase raises both the player's count and the number sold server-wide. Good 5 goes from
    // 40 to 41; good 7 had no entry and starts at 1.
    player->BuyLimitSale(5);
    player->BuyLimitSale(7);
    CBufFile list;
    player->GetBuyCommodityList(list);
    CHeapBytes listBytes(list);
    CBufReader listIn = listBytes.Reader();
    CReference<CHuoDong> reader(new CHuoDong());
    reader->InitLimitSaleCommodity(listIn);
    const auto& goods = reader->GetBuyCommodity();
    // The list joins both sources: 5 and 7 were bought by this player, while 9 appears with 0
    // bought because others sold it.
    ASSERT_EQ(goods.size(), 3u);
    EXPECT_EQ(goods.at(5).m_nBuyCount, 1);
    EXPECT_EQ(goods.at(5).m_nSoldCount, 41u);
    EXPECT_EQ(goods.at(7).m_nSoldCount, 1u);
    EXPECT_EQ(goods.at(9).m_nBuyCount, 0);
    EXPECT_EQ(goods.at(9).m_nSoldCount, 3u);

    CBufFile written;
    CHuoDong::GetSystemLimitSaleStat(written);
    // Two bytes of count and 8 for each of the goods 5, 7 and 9. Closing the sale drops them,
    // which leaves the count alone.
    EXPECT_EQ(written.GetBufLen(), 2u + 3 * 8u);
    CHuoDong::CloseLimitSaleEvent();
    CBufFile empty;
    CHuoDong::GetSystemLimitSaleStat(empty);
    EXPECT_EQ(empty.GetBufLen(), 2u);
}

} // namespace
