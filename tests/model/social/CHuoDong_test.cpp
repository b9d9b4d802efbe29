/*
 * Checks the activity model of one player by feeding it hand-written blocks and looking at the
 * slots they fill. A block opens with a marker; then come optional parts, each behind a presence
 * byte, and at the end a counted list of goods. The parts have no tags or lengths, so the order in
 * FullBlock has to match the order in which the model reads. Absent parts leave their slots alone,
 * and emptying one takes a close call. The rest covers the bonus taken from a running reward ratio
 * and the recharge ranking, which is replaced as a whole.
 */
#include "model/CHuoDong.h"

#include "CommonFile/CReference.h"
#include "HeapBytes.h"
#include "data/LocalTime.h"
#include "protocol/FullServiceChargeBuff.h"

#include <gtest/gtest.h>

namespace {

// The start is fixed at 1000, long past, so the given end alone decides whether the activity is
// running.
void WriteActivity(CBufFile& buf, int id, const std::string& text, uint64_t end)
{
    buf.Write(id);
    buf.Write(text);
    buf.Write<unsigned long long>(1000);
    buf.Write<unsigned long long>(end);
    buf.Write<unsigned char>(1);
}

void WriteGood(CBufFile& buf, int id, unsigned short bought, unsigned int sold)
{
    LimitSaleCommodity good;
    good.m_nID = id;
    good.m_nBuyCount = bought;
    good.m_nSoldCount = sold;
    buf.Write(good);
}

const uint64_t FAR_AHEAD = 0xFFFFFFFFFFFFull;

// The whole activity block with every part present.
CBufFile FullBlock(int total, const std::string& bonusKind)
{
    CBufFile buf;
    buf.Write<unsigned short>(0xFFFF);
    buf.Write<unsigned char>(1);
    WriteActivity(buf, 1, "recharge", FAR_AHEAD);
    buf.Write(total);
    // This presence byte is nested in the recharge part: it exists only when the recharge does,
    // and follows the total directly.
    buf.Write<unsigned char>(1);
    WriteActivity(buf, 2, bonusKind, FAR_AHEAD);
    buf.Write<unsigned char>(1);
    WriteActivity(buf, 3, "double", FAR_AHEAD);
    buf.Write<unsigned char>(1);
    WriteActivity(buf, 4, "sale", 5555);
    buf.Write<unsigned char>(1);
    buf.Write<unsigned long long>(777);
    buf.Write<unsigned long long>(888);
    // The count includes the two goods with ids 0 and -4. They are dropped, but their bytes must
    // still be read for the block to come out even.
    buf.Write<unsigned short>(3);
    WriteGood(buf, 10, 2, 30);
    WriteGood(buf, 0, 1, 1); // not a good
    WriteGood(buf, -4, 1, 1);
    return buf;
}

TEST(HuoDongTest, BlockFillsEverySlotAndSkipsGoodsWithoutAnId)
{
    CHeapBytes bytes(FullBlock(-5, "2"));
    CBufReader in = bytes.Reader();
    CReference<CHuoDong> model(new CHuoDong(in));
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    ASSERT_TRUE(model->HasCurRechargeEvent());
    EXPECT_EQ(model->GetCurRechargeEvent()->m_strText, "recharge");
    EXPECT_EQ(model->GetFullServiceRechargeAmount(), -5); // sign-extended
    ASSERT_NE(model->GetCurRechargeHuoDong(), nullptr);
    EXPECT_EQ(model->GetCurRechargeHuoDong()->m_nID, 2);
    EXPECT_TRUE(model->HasCurDoubleRechargeEvent());
    EXPECT_TRUE(model->HasCurLimitSaleEvent());
    EXPECT_EQ(model->GetLimitSaleEndTime(), 5555u);
    EXPECT_TRUE(model->HasNewPlayerPackage());
    EXPECT_EQ(model->GetCreateTime(), 777u);
    ASSERT_EQ(model->GetBuyCommodity().size(), 1u);
    EXPECT_EQ(model->GetBuyCommodity().at(10).m_nBuyCount, 2);
    EXPECT_EQ(model->GetBuyCommodity().at(10).m_nSoldCount, 30u);
}

TEST(HuoDongTest, AbsentPartsKeepTheirSlotsAndOnlyCloseEmptiesThem)
{
    CHeapBytes bytes(FullBlock(100, "2"));
    CBufReader in1 = bytes.Reader();
    CReference<CHuoDong> model(new CHuoDong(in1));

    CBufFile absent;
    absent.Write<unsigned short>(0xFFFF);
    absent.Write<unsigned char>(0); // no recharge part: total and bonus kept too
    absent.Write<unsigned char>(0);
    absent.Write<unsigned char>(0);
    absent.Write<unsigned char>(0);
    // The goods list has no presence byte, so it is read even when the parts before it are absent.
    absent.Write<unsigned short>(1);
    WriteGood(absent, 10, 5, 31);
    CHeapBytes absentBytes(absent);
    CBufReader in2 = absentBytes.Reader();
    model->InitHuoDong(in2);
    EXPECT_TRUE(model->HasCurRechargeEvent());
    EXPECT_EQ(model->GetFullServiceRechargeAmount(), 100);
    EXPECT_NE(model->GetCurRechargeHuoDong(), nullptr);
    EXPECT_TRUE(model->HasCurDoubleRechargeEvent());
    EXPECT_TRUE(model->HasCurLimitSaleEvent());
    // Unlike the slots above, this follows the latest flag: a 0 takes the package away.
    EXPECT_FALSE(model->HasNewPlayerPackage());
    // Good 10 had 2 bought; the new entry gives 5 and not 2 + 5 = 7.
    EXPECT_EQ(model->GetBuyCommodity().at(10).m_nBuyCount, 5); // replaced by id

    model->CloseCurRechargeEvent();
    model->CloseCurRechargeEvent(); // twice is harmless
    model->CloseCurLimitSaleEvent();
    EXPECT_FALSE(model->HasCurRechargeEvent());
    // A closed sale reports 0 as its end time instead of the old 5555.
    EXPECT_EQ(model->GetLimitSaleEndTime(), 0u);
    // The change is signed and the total may fall below zero: 100 - 150 = -50.
    model->ModfiyTotalRechargeAmount(-150);
    EXPECT_EQ(model->GetFullServiceRechargeAmount(), -50);

    CBufFile noMarker;
    // Any other marker makes the model leave the block unread, so the double recharge stays as it
    // was.
    noMarker.Write<unsigned short>(0x1234);
    CHeapBytes noMarkerBytes(noMarker);
    CBufReader in3 = noMarkerBytes.Reader();
    model->InitHuoDong(in3);
    EXPECT_TRUE(model->HasCurDoubleRechargeEvent());
}

TEST(HuoDongTest, RunningRewardRatioSetsTheBonusOfItsKind)
{
    struct Case
    {
        const char* kind;
        uint64_t end;
        bool applied;
        float store;
        unsigned char money;
    };
    // The activity's text selects the bonus: "2" gives a store ratio of 0.8 and a money ratio of
    // 1, "4" gives 1.0 and 2.
    const Case cases[] = {
        { "2", FAR_AHEAD, true, 0.8f, 1 }, { "4", FAR_AHEAD, true, 1.0f, 2 },
        { "4", 1, false, 0.5f, 9 }, // ended: the buff is left as it was
    };
    for (const Case& c : cases) {
        CBufFile buf;
        buf.Write<unsigned char>(1);
        WriteActivity(buf, 1, "recharge", FAR_AHEAD);
        buf.Write<int>(0);
        buf.Write<unsigned char>(1);
        WriteActivity(buf, 2, c.kind, c.end);
        CHeapBytes bytes(buf);
        CBufReader in = bytes.Reader();
        CReference<CHuoDong> model(new CHuoDong());
        model->InitRechargeHuoDong(in);
        FullServiceChargeBuff buff;
        // The starting values 0.5 and 9 occur in neither bonus, so a buff left untouched can be
        // told from one that was set.
        buff.m_fStoreRatio = 0.5f;
        buff.m_nMoneyRatio = 9;
        EXPECT_EQ(model->ApplyRechargeBuff(buff), c.applied) << c.kind;
        EXPECT_FLOAT_EQ(buff.m_fStoreRatio, c.store) << c.kind;
        EXPECT_EQ(buff.m_nMoneyRatio, c.money) << c.kind;
    }
}

TEST(HuoDongTest, RankingIsReplaced)
{
    CBufFile buf;
    buf.Write<unsigned short>(2);
    // The amount is the last field of an entry and depends on the id, 500 for 5 and 600 for 6, so
    // a shifted read would not give 600 at index 1.
    for (unsigned int id : { 5u, 6u }) {
        buf.Write(id);
        buf.Write<unsigned short>(1);
        buf.Write(std::string("R"));
        buf.Write<unsigned short>(9);
        buf.Write<unsigned int>(0);
        buf.Write<unsigned short>(0);
        buf.Write<unsigned int>(id * 100);
    }
    CHeapBytes bytes(buf);
    CReference<CHuoDong> model(new CHuoDong());
    CBufReader in1 = bytes.Reader();
    model->InitRechargePlayerList(in1);
    // The same two entries are read again: the list must still hold 2 and not 4.
    CBufReader in2 = bytes.Reader();
    model->InitRechargePlayerList(in2);
    ASSERT_EQ(model->GetRechargePlayerList().size(), 2u);
    EXPECT_EQ(model->GetRechargePlayerList()[1].m_nAmount, 600u);
}

} // namespace
