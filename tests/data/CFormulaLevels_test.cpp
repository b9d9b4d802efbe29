/*
 * Checks the level table of CFormula, loading through a path filter, and the list of enemies for
 * new players. Levels are found either by number or by total experience, and both lookups work on
 * the rows read by Init. The filter test runs Init twice on one object to show that a partial load
 * does not limit the next one. The enemy list is filled by calls and needs no Init.
 */
#include "data/CFormula.h"

#include "data/TableText.h"
#include "support/AssetRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormulaLevelTest, LooksLevelsUpByLevelAndByTotalExperience)
{
    CAssetRoot root;
    root.Write("config/level.txt", TableText({ "level\texp\tduration", "1\t0\t5", "2\t100\t6", "3\t300\t" }));
    CFormula f;
    f.Init();

    ASSERT_NE(f.GetLevelDataByLevel(1), nullptr);
    // The cell value is multiplied by 1000, so 5 becomes 5000. The empty duration cell of level 3
    // reads as 0.
    EXPECT_EQ(f.GetLevelDataByLevel(1)->Duration, 5000u);
    EXPECT_EQ(f.GetLevelDataByLevel(3)->Experience, 300u);
    EXPECT_EQ(f.GetLevelDataByLevel(3)->Duration, 0u);
    EXPECT_EQ(f.GetLevelDataByLevel(0), nullptr);
    EXPECT_EQ(f.GetLevelDataByLevel(4), nullptr);

    // A threshold belongs to its own level: 99 is still level 1 and 100 is level 2. The last total
    // is above the signed 32-bit range and must stay at level 3 instead of turning negative.
    const std::pair<unsigned, unsigned short> byExp[] = {
        { 0, 1 },
        { 99, 1 },
        { 100, 2 },
        { 299, 2 },
        { 300, 3 },
        { 4000000000u, 3 },
    };
    for (const auto& c : byExp) {
        const SLevelData* row = f.GetLevelDataByExp(c.first);
        ASSERT_NE(row, nullptr) << c.first;
        EXPECT_EQ(row->Level, c.second) << c.first;
    }
}

TEST(FormulaLevelTest, ExperienceBelowTheFirstThresholdGivesTheFirstRow)
{
    CAssetRoot root;
    root.Write("config/level.txt", TableText({ "level\texp\tduration", "1\t50\t0", "2\t100\t0" }));
    CFormula f;
    f.Init();
    // 10 is below the first threshold of 50, yet the first row comes back; null is kept for a
    // table without rows.
    ASSERT_NE(f.GetLevelDataByExp(10), nullptr);
    EXPECT_EQ(f.GetLevelDataByExp(10)->Level, 1);
}

TEST(FormulaLevelTest, MissingLevelTableGivesNullAndIsLogged)
{
    CAssetRoot root;
    CFormula f;
    f.Init();
    EXPECT_EQ(f.GetLevelDataByExp(0), nullptr);
    EXPECT_EQ(f.GetLevelDataByExp(1000), nullptr);
    EXPECT_EQ(f.GetLevelDataByLevel(1), nullptr);
    EXPECT_TRUE(CAssetRoot::LogMentions("config/level.txt"));
}

// A filtered load reads the files the filter takes and leaves every other one empty,
// present or not, without opening or logging it; the next full load reads them all.
TEST(FormulaLevelTest, FilteredLoadReadsOnlyTheFilesItTakes)
{
    CAssetRoot root;
    root.Write("config/level.txt", TableText({ "level\texp\tduration", "1\t0\t5" }));
    root.Write("config/items/othercfg/qifu.xml", "<qifu><diamond>70</diamond></qifu>");
    root.Write("config/VIPbiao.txt", TableText({ "level\tname\texp", "1\tV1\t10" }));
    CFormula f;
    // The filter gets the path as CFormula names it and returns true for a file to be read.
    f.Init([](const std::string& path) {
        return path == "config/level.txt" || path == "config/items/othercfg/qifu.xml";
    });
    ASSERT_NE(f.GetLevelDataByLevel(1), nullptr);
    EXPECT_EQ(f.GetPrayDiamodNum(), 70);
    EXPECT_EQ(f.GetVipkData(0), nullptr);
    EXPECT_FALSE(CAssetRoot::LogMentions("VIPbiao"));
    EXPECT_FALSE(CAssetRoot::LogMentions("rongyu"));
    EXPECT_FALSE(CAssetRoot::LogMentions("misc.xml"));

    f.Init();
    ASSERT_NE(f.GetVipkData(0), nullptr);
    EXPECT_EQ(f.GetVipkData(0)->ExpRequired, 10u);
    EXPECT_TRUE(CAssetRoot::LogMentions("rongyu"));
}

TEST(FormulaLevelTest, NewPlayerEnemiesKeepTheirOrder)
{
    CFormula f;
    // A position not filled yet gives 0, so 0 cannot serve as a real enemy id.
    EXPECT_EQ(f.GetNewPlayerBattleEnemyID(0), 0);
    f.AddNewPlayerBattleEnemyID(1002);
    f.AddNewPlayerBattleEnemyID(1001);
    EXPECT_EQ(f.GetNewPlayerBattleEnemyID(0), 1002);
    EXPECT_EQ(f.GetNewPlayerBattleEnemyID(1), 1001);
    EXPECT_EQ(f.GetNewPlayerBattleEnemyID(2), 0);
}

} // namespace
