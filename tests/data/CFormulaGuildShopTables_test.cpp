/*
 * Checks the server-wide recharge, welfare, shop, guild, condition and recharge tables that
 * CFormula loads from tab-separated text. The tests write small tables, run Init and query the
 * getters. They pin down which key a lookup uses, either a row position or a cell, what it gives
 * when nothing matches, and how values too wide for their field come out. The written files must
 * be in place before Init, which does the reading.
 */
#include "data/CFormula.h"

#include "data/TableText.h"
#include "support/AssetRoot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FormulaGuildShopTablesTest, ServerWideRechargeLookupsFollowTheThresholds)
{
    CAssetRoot root;
    root.Write(
        "config/FullServerCharge.txt", TableText({ "stage\tthreshold\tx", "1\t1000\t0", "2\t5000\t0" }));
    CFormula f;
    f.Init();

    struct Case
    {
        unsigned long long total;
        int stage; // reached
        uint32_t next; // threshold of the stage returned as the next one
    };
    // A total equal to a threshold has reached it: 999 is stage 0 and 1000 is stage 1. The row
    // returned is the first whose threshold is above the total; when none is, it stays the last
    // one, so 7000 still gives 5000. Cut to 32 bits, the final total would be 10 and give stage 0.
    const Case cases[] = {
        { 0, 0, 1000 }, { 999, 0, 1000 }, { 1000, 1, 5000 }, { 4999, 1, 5000 }, { 5000, 2, 5000 },
        { 7000, 2, 5000 }, { 0x100000000ull + 10, 2, 5000 }, // compared in 64 bits, not cut to 32
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.GetStageByAmount(c.total), c.stage) << c.total;
        const SFullServiceChargeData* row = f.GetFullServiceChargeData(c.total);
        ASSERT_NE(row, nullptr) << c.total;
        EXPECT_EQ(row->Threshold, c.next) << c.total;
    }
}

TEST(FormulaGuildShopTablesTest, ServerWideRechargeWithoutTableGivesNoStage)
{
    CAssetRoot root;
    CFormula f;
    f.Init();
    // Without rows there is no last row to return, so callers must handle null here, while the
    // stage lookup simply gives 0.
    EXPECT_EQ(f.GetFullServiceChargeData(0), nullptr);
    EXPECT_EQ(f.GetFullServiceChargeData(100000), nullptr);
    EXPECT_EQ(f.GetStageByAmount(0), 0);
    EXPECT_EQ(f.GetStageByAmount(100000), 0);
    EXPECT_TRUE(CAssetRoot::LogMentions("config/FullServerCharge.txt"));
}

TEST(FormulaGuildShopTablesTest, WelfareRowsByTypeComeInFileOrder)
{
    CAssetRoot root;
    // Day 2 stands before Day 1 with a type 3 row between them. A result sorted by id, or one that
    // stops at the first row of another type, would fail.
    root.Write("config/welfare.txt",
        TableText({ "t\tid\tr1\ta1\tr2\ta2\tr3\ta3\tr4\ta4\ttext", "1\t2\t999\t100\t0\t0\t0\t0\t0\t0\tDay 2",
            "3\t10\t1001\t1\t0\t0\t0\t0\t0\t0\tLevel 10", "1\t1\t998\t5\t101\t2\t1000\t1\t103\t4\tDay 1",
            "6\t-88\t101\t10\t0\t0\t0\t0\t0\t0\tOffer" }));
    CFormula f;
    f.Init();

    std::vector<const SWelfareData*> login = f.GetSWelfareDataByType(1);
    ASSERT_EQ(login.size(), 2u);
    EXPECT_EQ(login[0]->Text, "Day 2");
    EXPECT_EQ(login[1]->Text, "Day 1");
    EXPECT_EQ(login[1]->RewardID[3], 103);
    EXPECT_EQ(login[1]->RewardAmount[3], 4);
    EXPECT_TRUE(f.GetSWelfareDataByType(2).empty());

    ASSERT_NE(f.GetSWelfareData(1, 1), nullptr);
    EXPECT_EQ(f.GetSWelfareData(1, 1)->RewardID[2], 1000);
    ASSERT_NE(f.GetSWelfareData(6, -88), nullptr); // the id is signed
    // Type 3 and id 1 both occur, but in different rows; the two keys must match in the same row.
    EXPECT_EQ(f.GetSWelfareData(3, 1), nullptr);
}

TEST(FormulaGuildShopTablesTest, ShopAndGuildRowsKeepTheirColumns)
{
    CAssetRoot root;
    root.Write("config/Store.txt",
        TableText({ "id\titem\tname\tkind\tclass\tnote\thalf\teighty\tprice\tunit",
            "1\t101\tStone\t1\t100\tx\t10\t20\t5\t1", "2\t-5\tSword\t258\t3000\t\t0\t0\t70\t2" }));
    root.Write("config/ConsortiaStore.txt",
        TableText({ "id\titem\tname\tprice\tclass", "4\t201\tRuby\t500\t3000" }));
    root.Write("config/gonghui.txt",
        TableText(
            { "l\tm\ts1\ts2\ts3\ts4\texp", "0\t10\t0\t0\t0\t0\t0", "257\t-1\t-5\t4000000000\t3\t-7\t2000" }));
    root.Write("config/gonghuiboss.txt",
        TableText(
            { "g\tb\tn\tp\tv1\tv2\tv3\tv4\tv5\tv6", "2\t15\tGuardian\tboss.png\t1\t200000\t3000\t4\t5\t6" }));
    root.Write("config/items/condition.txt",
        TableText({ "id\tlevel\tquality\tkind\tprof", "1001\t10\t2\t4\t20", "1005\t10\t65539\t0\t3" }));
    root.Write(
        "config/chongzhi.txt", TableText({ "id\titem\tname\ta1\ta2", "0\t301\tMonthly card\t25\t30" }));
    CFormula f;
    f.Init();

    // Store rows are found by position from 0: this row has 1 in its id cell and is still index 0.
    const SStore* stone = f.GetStoreData(0);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->PriceUnit, 49); // a cell holding 1 stores its character code
    EXPECT_EQ(stone->HalfPriceMark, 10);
    EXPECT_EQ(stone->EightyPercentMark, 20);
    const SStore* sword = f.GetStoreData(1);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->Item, -5);
    EXPECT_EQ(sword->Kind, 2); // low 8 bits of 258
    EXPECT_EQ(sword->Price, 70);
    // The cell holds 2, and 50 is the character code of that digit, so the stored unit is not the
    // number itself.
    EXPECT_EQ(sword->PriceUnit, 50);
    EXPECT_EQ(f.GetStoreData(2), nullptr);

    ASSERT_NE(f.GetConsortiaStoreData(0), nullptr);
    EXPECT_EQ(f.GetConsortiaStoreData(0)->Price, 500u);
    EXPECT_EQ(f.GetConsortiaStoreData(0)->OfferClass, 3000);

    const SConsortia* guild = f.GetConsortiaData(1);
    ASSERT_NE(guild, nullptr);
    EXPECT_EQ(guild->Level, 1); // 257 in 8 bits
    EXPECT_EQ(guild->MemberLimit, 255); // -1 in 8 bits
    EXPECT_EQ(guild->SignIn1, -5);
    // 4000000000 is above 2147483647, the signed 32-bit maximum, so this column must be read as
    // unsigned, while SignIn1 and SignIn4 keep their negative values.
    EXPECT_EQ(guild->SignIn2, 4000000000u);
    EXPECT_EQ(guild->SignIn4, -7);
    EXPECT_EQ(guild->ExpRequired, 2000);

    // Only one row is written. It is found under 2 and not under 1, so the key is the first cell
    // and not the row position.
    ASSERT_NE(f.GetConsortiaBattleData(2), nullptr);
    EXPECT_EQ(f.GetConsortiaBattleData(2)->Values[1], 200000u);
    EXPECT_EQ(f.GetConsortiaBattleData(2)->Picture, "boss.png");
    EXPECT_EQ(f.GetConsortiaBattleData(1), nullptr);

    // Conditions are found by their id cell. 1002 lies between the two ids written and gives null,
    // so a near match does not count.
    ASSERT_NE(f.GetSConditionData(1005), nullptr);
    EXPECT_EQ(f.GetSConditionData(1005)->Quality, 3); // 65539 in 16 bits
    EXPECT_EQ(f.GetSConditionData(1005)->Profession, 3);
    EXPECT_EQ(f.GetSConditionData(1002), nullptr);

    ASSERT_NE(f.GetChongzhiData(0), nullptr);
    EXPECT_EQ(f.GetChongzhiData(0)->Name, "Monthly card");
    EXPECT_EQ(f.GetChongzhiData(0)->Amount2, 30);
    EXPECT_EQ(f.GetChongzhiData(1), nullptr);
}

} // namespace
