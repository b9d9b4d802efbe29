/*
 * Checks the prayer settings read from XML and the achievement, military rank, VIP and amulet
 * tables read from text. The prayer tests cover a good file, one with empty or absent elements and
 * one that does not parse, where the getters must fall back to zeros and empty text. The table
 * tests look rows up by position from 0 and compare their columns. As Init does the reading, each
 * test writes its files first.
 */
#include "data/CFormula.h"

#include "data/TableText.h"
#include "support/AssetRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const QIFU = "config/items/othercfg/qifu.xml";

TEST(FormulaProgressTablesTest, ReadsThePrayerValues)
{
    CAssetRoot root;
    // The text includes an XML declaration, Windows line ends and an escaped ampersand, which must
    // come back as a plain one. The diamond count of 70000 is more than 16 bits can hold.
    root.Write(QIFU,
        "<?xml version=\"1.0\"?>\r\n<qifu>\r\n<diamond>70000</diamond><timeInterval>86400</timeInterval>"
        "<normal id=\"3\"/><continuous id=\"4\"/><ningshenhuaye>Pray &amp; wait</ningshenhuaye></qifu>\r\n");
    CFormula f;
    f.Init();
    // The getter returns the low 16 bits, 4464, so larger amounts cannot be read through it.
    EXPECT_EQ(f.GetPrayDiamodNum(), 70000 - 65536); // stored whole, handed out in 16 bits
    EXPECT_EQ(f.GetPrayTimeInterval(), 86400u);
    EXPECT_EQ(f.GetPrayNormalID(), 3);
    EXPECT_EQ(f.GetPrayContinuousID(), 4);
    EXPECT_EQ(f.GetNingshenhuaye(), "Pray & wait");
}

TEST(FormulaProgressTablesTest, EmptyOrMissingPrayerElementsGiveZeroAndEmptyText)
{
    CAssetRoot root;
    // Two elements are present but empty and the others are absent; both cases must read as 0 or
    // empty text.
    root.Write(QIFU, "<qifu><diamond/><ningshenhuaye/></qifu>");
    CFormula f;
    f.Init();
    EXPECT_EQ(f.GetPrayDiamodNum(), 0);
    EXPECT_EQ(f.GetPrayTimeInterval(), 0u);
    EXPECT_EQ(f.GetPrayNormalID(), 0);
    EXPECT_EQ(f.GetNingshenhuaye(), "");
}

TEST(FormulaProgressTablesTest, MalformedPrayerFileLeavesZerosAndIsLogged)
{
    CAssetRoot root;
    // The closing qifu tag is missing, although the diamond element is complete. Expecting 0 and
    // not 100 shows that nothing is taken from a file that fails to parse.
    root.Write(QIFU, "<qifu><diamond>100</diamond>");
    CFormula f;
    f.Init();
    EXPECT_EQ(f.GetPrayDiamodNum(), 0);
    EXPECT_EQ(f.GetNingshenhuaye(), "");
    EXPECT_TRUE(CAssetRoot::LogMentions(QIFU));
}

TEST(FormulaProgressTablesTest, RankTablesAreLookedUpByPosition)
{
    CAssetRoot root;
    root.Write("config/chengjiu.txt",
        TableText(
            { "rank\tname\tp0\tp1\tp2\tp3\tpoints", "0\tNovice\t0\t0\t0\t0\t0", "1\tAdept\t4\t4\t4\t4\t100",
                "2\tVeteran\t10\t10\t10\t10\t400", "3\tExpert\t16\t17\t18\t19\t900" }));
    root.Write("config/rongyu.txt",
        TableText({ "rank\tname\tp0\tp1\tp2\tp3\tpoints", "0\tRecruit\t1\t2\t3\t4\t5" }));
    CFormula f;
    f.Init();

    const SAchievement* two = f.GetAchievementData(2);
    const SAchievement* three = f.GetAchievementData(3);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Name, "Expert");
    // Each row holds the total bonus of its rank, not the step from the one before: 16 - 10 = 6.
    // Adding whole rows on a promotion would count the lower ranks twice.
    EXPECT_EQ(three->PrimaryBonus[0] - two->PrimaryBonus[0], 6); // a rise adds the difference
    EXPECT_EQ(three->PrimaryBonus[3], 19);
    EXPECT_EQ(three->PointsRequired, 900u);
    EXPECT_EQ(f.GetAchievementData(4), nullptr);

    const SMilitaryRank* rank = f.GetMilitaryRankData(0);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->Name, "Recruit");
    EXPECT_EQ(rank->PointsRequired, 5u);
    EXPECT_EQ(f.GetMilitaryRankData(1), nullptr);
}

TEST(FormulaProgressTablesTest, VipAndAmuletRowsKeepTheirColumns)
{
    CAssetRoot root;
    // The four x columns hold 9 in the second row, so a pvp read that is off by one column to the
    // left would give 9 instead of 4.
    root.Write("config/VIPbiao.txt",
        TableText({ "l\tn\te\tp0\tp1\tp2\tp3\tf\tb\tg\tx\tx\tx\tx\tpvp",
            "0\tVIP 0\t0\t0\t0\t0\t0\t2\t0\t1\t0\t0\t0\t0\t0",
            "1\tVIP 1\t100\t5\t6\t7\t8\t3\t1\t2\t9\t9\t9\t9\t4" }));
    root.Write("config/hushenfu3.txt",
        TableText({ "l\tn\tpic\treq\tacc\tdesc\tprim\texp\tsmelt\teffect",
            "0\tNone\tnone.png\t0\t0\tNothing\t0\t0\t0\t",
            "1\tJade\tjade.png\t5\t10\tGreen\t4\t50\t300\tAccuracy +10" }));
    CFormula f;
    f.Init();

    const SVip* vip0 = f.GetVipkData(0);
    ASSERT_NE(vip0, nullptr);
    EXPECT_EQ(vip0->Name, "VIP 0");
    const SVip* vip1 = f.GetVipkData(1);
    ASSERT_NE(vip1, nullptr);
    EXPECT_EQ(vip1->ExpRequired, 100u);
    EXPECT_EQ(vip1->PrimaryBonus[3], 8);
    EXPECT_EQ(vip1->FastBattles, 3);
    EXPECT_EQ(vip1->BossChallengePurchases, 1);
    EXPECT_EQ(vip1->GoldExchanges, 2);
    EXPECT_EQ(vip1->PvPBonus, 4);
    EXPECT_EQ(f.GetVipkData(2), nullptr);

    const SAmulet* jade = f.GetAmuletData(1);
    ASSERT_NE(jade, nullptr);
    EXPECT_EQ(jade->Picture, "jade.png");
    EXPECT_EQ(jade->LevelRequired, 5);
    EXPECT_EQ(jade->AccuracyBonus, 10);
    EXPECT_EQ(jade->Desc, "Green");
    EXPECT_EQ(jade->PrimaryBonus, 4);
    EXPECT_EQ(jade->ExpBonus, 50);
    EXPECT_EQ(jade->SmeltingRequired, 300u);
    EXPECT_EQ(jade->EffectText, "Accuracy +10");
    // Row 0 ends with a tab, so its last cell is there but empty and must give empty text.
    EXPECT_EQ(f.GetAmuletData(0)->EffectText, "");
}

} // namespace
