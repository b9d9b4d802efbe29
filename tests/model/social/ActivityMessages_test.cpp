// Activity answers, from their bytes to the activity model, the bonus and notices.
#include "SocialWorld.h"
#include "model/CHuoDong.h"
#include "protocol/ActivityMessages.h"

#include <gtest/gtest.h>

namespace {

// An end time that the clock does not reach, so the activity counts as running; an end of 1 serves
// as one long past.
const uint64_t FAR_AHEAD = 0xFFFFFFFFFFFFull;

// Writes one activity in the order the reader takes it. The explicit types matter: a bare 0 would
// go out as a 4-byte int and shift every field after it.
void WriteActivity(CBufFile& buf, int id, const std::string& text, uint64_t end)
{
    buf.Write(id);
    buf.Write(text);
    buf.Write<unsigned long long>(0);
    buf.Write(end);
    buf.Write<unsigned char>(0);
}

// The leading 1 marks the part as present. The bonus is itself an activity whose text is the bonus
// kind, such as "4"; with a null bonusKind its flag is 0 and bonusEnd goes unused.
CBufFile RechargePart(int total, const char* bonusKind, uint64_t bonusEnd)
{
    CBufFile buf;
    buf.Write<unsigned char>(1);
    WriteActivity(buf, 1, "all", FAR_AHEAD);
    buf.Write(total);
    buf.Write<unsigned char>(bonusKind ? 1 : 0);
    if (bonusKind)
        WriteActivity(buf, 2, bonusKind, bonusEnd);
    return buf;
}

CBufFile SinglePart(int id)
{
    CBufFile buf;
    buf.Write<unsigned char>(1);
    WriteActivity(buf, id, "x", FAR_AHEAD);
    return buf;
}

// A list of one commodity, with the count in front. The id becomes the key in GetBuyCommodity and
// bought the count stored there.
CBufFile Goods(int id, unsigned short bought)
{
    CBufFile buf;
    buf.Write<unsigned short>(1);
    buf.Write(id);
    buf.Write(bought);
    buf.Write<unsigned short>(0);
    buf.Write<unsigned int>(50);
    return buf;
}

class ActivityMessagesTest : public CSocialWorld
{
protected:
    void SetUp() override
    {
        CSocialWorld::SetUp();
        m_pPlayer = MakeSocialPlayer();
    }
    // The kind sits at offset 4 and the amount at offset 8 of a 12-byte body; the activity part is
    // appended as the tail.
    void Response(unsigned char kind, int amount, const CBufFile& tail)
    {
        Deliver<CS2C_ActivityResponse>(
            *m_pPlayer, CMessageBody(12).Put<unsigned char>(4, kind).Put<int>(8, amount).Tail(tail));
    }
    std::unique_ptr<CPlayer> m_pPlayer;
};

// Kinds 1, 4 and 7 open the recharge, limited sale and double recharge activities, and 2, 5 and 8
// close them. Kind 3 ends the bonus: its slot empties and the money factor goes from 2 back to 1.
TEST_F(ActivityMessagesTest, ResponsesOpenAndCloseTheirActivities)
{
    Response(1, 0, RechargePart(300, "4", FAR_AHEAD));
    CHuoDong* model = m_pPlayer->GetHuoDong();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->HasCurRechargeEvent());
    EXPECT_EQ(model->GetFullServiceRechargeAmount(), 300);
    EXPECT_EQ(m_pPlayer->GetFullServiceChargeBuff().m_nMoneyRatio, 2);

    // The amount is added to the total and may take it below zero: 300 - 500 = -200.
    Response(6, -500, CBufFile());
    EXPECT_EQ(model->GetFullServiceRechargeAmount(), -200);
    Response(4, 0, SinglePart(7));
    EXPECT_TRUE(model->HasCurLimitSaleEvent());
    Response(7, 0, SinglePart(8));
    EXPECT_TRUE(model->HasCurDoubleRechargeEvent());

    Response(3, 0, CBufFile());
    EXPECT_EQ(model->GetCurRechargeHuoDong(), nullptr);
    EXPECT_EQ(m_pPlayer->GetFullServiceChargeBuff().m_nMoneyRatio, 1);
    Response(2, 0, CBufFile());
    EXPECT_FALSE(model->HasCurRechargeEvent());
    Response(5, 0, CBufFile());
    EXPECT_FALSE(model->HasCurLimitSaleEvent());
    Response(8, 0, CBufFile());
    EXPECT_FALSE(model->HasCurDoubleRechargeEvent());
    // Kind 9 carries an activity as well, yet it must not reopen the double recharge.
    Response(9, 0, SinglePart(9));
    EXPECT_FALSE(model->HasCurDoubleRechargeEvent());
}

// A bonus whose end has passed is not applied, but it resets nothing either: the 0.8 set by the
// running kind "2" outlives the ended "5".
TEST_F(ActivityMessagesTest, AnEndedBonusLeavesTheFactorsAsTheyWere)
{
    Response(1, 0, RechargePart(0, "2", FAR_AHEAD));
    EXPECT_FLOAT_EQ(m_pPlayer->GetFullServiceChargeBuff().m_fStoreRatio, 0.8f);
    Response(1, 0, RechargePart(0, "5", 1));
    EXPECT_FLOAT_EQ(m_pPlayer->GetFullServiceChargeBuff().m_fStoreRatio, 0.8f);
    // A part without the present byte keeps the slots.
    CBufFile absent;
    absent.Write<unsigned char>(0);
    Response(1, 0, absent);
    EXPECT_NE(m_pPlayer->GetHuoDong()->GetCurRechargeHuoDong(), nullptr);
}

TEST_F(ActivityMessagesTest, LoginActivitySetsTheBonusOrResetsIt)
{
    struct Case
    {
        const char* kind;
        uint64_t end;
        unsigned char exp;
    };
    const Case cases[] = { { "3", FAR_AHEAD, 2 }, { "3", 1, 1 } };
    for (const Case& c : cases) {
        // A new player for each case, so the doubled factor of the first cannot carry over into
        // the second.
        std::unique_ptr<CPlayer> player = MakeSocialPlayer();
        CBufFile block;
        block.Write<unsigned short>(0xFFFF);
        CBufFile part = RechargePart(0, c.kind, c.end);
        block.Write(part.GetBuffer(), static_cast<unsigned short>(part.GetBufLen()));
        block.Write<unsigned char>(0);
        block.Write<unsigned char>(0);
        block.Write<unsigned char>(0);
        block.Write<unsigned short>(0);
        CBufReader in(block.GetBuffer(), block.GetBufLen());
        player->InitHuoDongData(in);
        // The block must be used up exactly: a field read at the wrong width would show here even
        // if the factor came out right.
        EXPECT_EQ(in.GetBytesLeft(), 0u);
        EXPECT_EQ(player->GetFullServiceChargeBuff().m_nExpRatio, c.exp) << c.end;
    }
}

TEST_F(ActivityMessagesTest, LimitedSaleRefreshByReason)
{
    Response(4, 0, SinglePart(7));
    Deliver<CS2C_RefreshLimitSale>(*m_pPlayer, CMessageBody(8).Put<unsigned char>(4, 1).Tail(Goods(3, 2)));
    EXPECT_EQ(m_pPlayer->GetHuoDong()->GetBuyCommodity().at(3).m_nBuyCount, 2);

    // With ok left unset the reason decides: 2 gives a notice and keeps the sale open, 1 closes
    // it.
    Deliver<CS2C_RefreshLimitSale>(*m_pPlayer, CMessageBody(8).Put<unsigned short>(6, 2));
    EXPECT_EQ(Notices(), "Request failed\n");
    EXPECT_TRUE(m_pPlayer->GetHuoDong()->HasCurLimitSaleEvent());
    Deliver<CS2C_RefreshLimitSale>(*m_pPlayer, CMessageBody(8).Put<unsigned short>(6, 1));
    EXPECT_EQ(Notices(), ""); // closed without a notice
    EXPECT_FALSE(m_pPlayer->GetHuoDong()->HasCurLimitSaleEvent());
}

// Every case carries goods 3 in its tail, so their absence from the model shows that an answer
// with a reason, or without ok, does not store them. Only reason 1 closes the sale; 2 reports the
// limit and leaves it open.
TEST_F(ActivityMessagesTest, LimitedSalePurchaseTestsReasonOneThenTwoThenOk)
{
    struct Case
    {
        unsigned char ok;
        unsigned short reason;
        const char* notice;
        bool saleOpen;
        bool goodsRead;
    };
    const Case cases[] = {
        { 1, 1, "Ended\n", false, false }, // the reason wins over ok
        { 1, 2, "Limit reached\n", true, false },
        { 0, 0, "Request failed\n", true, false },
        { 1, 0, "", true, true },
    };
    for (const Case& c : cases) {
        std::unique_ptr<CPlayer> player = MakeSocialPlayer();
        Deliver<CS2C_ActivityResponse>(
            *player, CMessageBody(12).Put<unsigned char>(4, 4).Tail(SinglePart(7)));
        Deliver<CS2C_BuyLimitSale>(*player,
            CMessageBody(16)
                .Put<unsigned char>(8, c.ok)
                .Put<unsigned short>(10, c.reason)
                .Put<int>(12, 1)
                .Tail(Goods(3, 1)));
        EXPECT_EQ(Notices(), c.notice) << c.reason;
        EXPECT_EQ(player->GetHuoDong()->HasCurLimitSaleEvent(), c.saleOpen) << c.reason;
        EXPECT_EQ(player->GetHuoDong()->GetBuyCommodity().count(3), c.goodsRead ? 1u : 0u) << c.reason;
    }
}

// The recharge activity is opened first, or its closing at the end would prove nothing. Unlike the
// limited sale refresh, reason 1 closes it with a notice here, while reason 3 only reports the
// failure.
TEST_F(ActivityMessagesTest, RankingAnswerReplacesTheListOrEndsTheActivity)
{
    Response(1, 0, RechargePart(0, nullptr, 0));
    CBufFile ranking;
    ranking.Write<unsigned short>(1);
    ranking.Write<unsigned int>(77);
    ranking.Write<unsigned short>(1);
    ranking.Write(std::string("Rich"));
    ranking.Write<unsigned short>(50);
    ranking.Write<unsigned int>(0);
    ranking.Write<unsigned short>(0);
    ranking.Write<unsigned int>(9000);
    Deliver<CS2C_GetRechargePlayerRanking>(
        *m_pPlayer, CMessageBody(10).Put<unsigned char>(6, 1).Tail(ranking));
    ASSERT_EQ(m_pPlayer->GetHuoDong()->GetRechargePlayerList().size(), 1u);
    EXPECT_EQ(m_pPlayer->GetHuoDong()->GetRechargePlayerList()[0].m_Info.m_strName, "Rich");
    EXPECT_EQ(m_pPlayer->GetHuoDong()->GetRechargePlayerList()[0].m_nAmount, 9000u);

    Deliver<CS2C_GetRechargePlayerRanking>(*m_pPlayer, CMessageBody(10).Put<unsigned short>(8, 3));
    EXPECT_EQ(Notices(), "Request failed\n");
    EXPECT_TRUE(m_pPlayer->GetHuoDong()->HasCurRechargeEvent());
    Deliver<CS2C_GetRechargePlayerRanking>(*m_pPlayer, CMessageBody(10).Put<unsigned short>(8, 1));
    EXPECT_EQ(Notices(), "Ended\n");
    EXPECT_FALSE(m_pPlayer->GetHuoDong()->HasCurRechargeEvent());
}

} // namespace
