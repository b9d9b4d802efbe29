// The battle data shipped in assets/: every enemy table and the scene list load
// without a complaint, every drop names an item that exists, and every enemy id
// the scenes, the daily dungeons and the sky tower name has a row.
#include "CommonFile/CTabFile.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CWorldScene.h"
#include "battle/SEnemyData.h"
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "model/CPropTemplate.h"
#include "support/BattleWorld.h"
#include "support/DataSetOwner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const ENEMY_TABLES[] = { "config/enemy_data.txt", "config/boss_data.txt",
    "config/enemy_data_daily.txt", "config/enemy_data_tiankongta.txt", "config/enemy_data_newplayer.txt" };

// Points the file lookup at the shipped assets for the length of one test, and loads them again
// only when another data set has taken their place. The results of the load are static because
// gtest builds a new fixture object for each test, while m_Saved belongs to a single test and is
// put back in TearDown.
class SampleBattleDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Called while the previous search roots are still in force, before assets/ replaces them.
        LoadBattleData();
        m_Saved = CFileUtils::Inst().GetSearchRoots();
        CFileUtils::Inst().SetSearchRoots({ std::string(QV_SOURCE_DIR) + "/assets/" });
        // The sample item templates replace the registry: loaded again whenever another
        // data set was loaded since.
        static const char s_Owner = 0;
        // The address of s_Owner identifies this data set; its value is not used.
        if (TakeDataSet(&s_Owner)) {
            CFormula::Inst().Init();
            CPropTemplate::InitTemplates();
            // Cleared at this point, the log copied at the end holds what InitData and
            // InitWorldScene report, not the lines of the two loads before.
            CLogger::Inst().Clear();
            s_FirstNewPlayer = 0;
            // Counts the new-player battles already listed, ending at the first 0. It has to run
            // before InitData, which adds the sample's battles behind them: with 2 entries
            // present, 9001 would be found at index 2.
            while (CFormula::Inst().GetNewPlayerBattleEnemyID(s_FirstNewPlayer) != 0)
                ++s_FirstNewPlayer;
            CEnemyCharacter::InitData();
            CWorldScene::InitWorldScene();
            s_LoadLog = CLogger::Inst().Lines();
        }
    }
    void TearDown() override { CFileUtils::Inst().SetSearchRoots(m_Saved); }

    static std::vector<std::string> s_LoadLog;
    static unsigned short s_FirstNewPlayer;
    std::vector<std::string> m_Saved;
};
std::vector<std::string> SampleBattleDataTest::s_LoadLog;
unsigned short SampleBattleDataTest::s_FirstNewPlayer = 0;

TEST_F(SampleBattleDataTest, TablesLoadAndEveryDropResolves)
{
    // front() is evaluated only when the check fails, and then the log has at least one line.
    EXPECT_TRUE(s_LoadLog.empty()) << s_LoadLog.front();
    // Each table is read again as plain text, so its rows can be held against what the load made
    // of them.
    for (const char* file : ENEMY_TABLES) {
        CTabFile tab;
        ASSERT_TRUE(tab.Load(file)) << file;
        ASSERT_EQ(tab.GetColumnCount(), 54u) << file;
        ASSERT_GT(tab.GetRowCount(), 0u) << file;
        for (unsigned int row = 0; row < tab.GetRowCount(); ++row) {
            const unsigned short id = tab.Get<unsigned short>(0u, row, 0);
            const SEnemyData* data = CEnemyCharacter::GetEnemyDataByID(id);
            // ASSERT rather than EXPECT, because data is dereferenced right after.
            ASSERT_NE(data, nullptr) << file << " row " << row;
            EXPECT_GT(data->Attrs[CHAR_ATTR_HP], 0) << id;
            EXPECT_GT(data->Attrs[CHAR_ATTR_ATTACK_MAX], 0) << id;
            // The even columns from 14 to 52 hold the item names, 20 in all, with "0" for none.
            // Two named cells, for example, call for two entries in Drops.Items.
            size_t named = 0;
            for (unsigned int col = 14; col < 54; col += 2)
                named += std::string(tab.Get<const char*>(col, row, "0")) != "0";
            // Every named item resolved to an entry, and every entry's item exists.
            EXPECT_EQ(data->Drops.Items.size(), named) << id;
            for (const SDropGroupItem& e : data->Drops.Items)
                EXPECT_NE(CPropTemplate::GetTemplateByID(e.ID), nullptr) << id << " drops " << e.ID;
        }
    }
}

TEST_F(SampleBattleDataTest, EveryNamedEnemyHasARow)
{
    for (unsigned short sceneID = 1; sceneID <= 10; ++sceneID) {
        const CWorldScene* scene = CWorldScene::GetWorldSceneByID(sceneID);
        ASSERT_NE(scene, nullptr) << sceneID;
        EXPECT_LE(scene->m_nEnemyCountMax, CWorldScene::ENEMY_SLOTS) << scene->GetID();
        EXPECT_LE(scene->m_nEnemyCountMin, scene->m_nEnemyCountMax) << scene->GetID();
        EXPECT_NE(CEnemyCharacter::GetEnemyDataByID(scene->m_nBossID), nullptr) << scene->GetID();
        // The range is inclusive. An unsigned short counter could never pass a maximum of 65535
        // and would loop forever, so the counter is wider and is narrowed only for the lookup.
        for (unsigned int id = scene->m_nEnemyIDMin; id <= scene->m_nEnemyIDMax; ++id)
            EXPECT_NE(CEnemyCharacter::GetEnemyDataByID(static_cast<unsigned short>(id)), nullptr) << id;
    }

    // Daily dungeons: 2000 + 100 type + 10 band + 1..3.
    for (int type = 0; type < 3; ++type) {
        for (int band = 0; band < 3; ++band) {
            for (int k = 1; k <= 3; ++k) {
                // Gives 27 ids from 2001 to 2223; type 1, band 2, k 3 is 2123.
                const int id = 2000 + 100 * type + 10 * band + k;
                EXPECT_NE(CEnemyCharacter::GetEnemyDataByID(static_cast<unsigned short>(id)), nullptr) << id;
            }
        }
    }
    // Sky tower: every enemy a floor names.
    CTabFile tower;
    ASSERT_TRUE(tower.Load("config/moneyfvcker/tiankongta.txt"));
    for (unsigned int row = 0; row < tower.GetRowCount(); ++row) {
        for (unsigned int col = 2; col <= 10; ++col) {
            // Columns 2 to 10 name the enemies of a floor, and 0 marks a place without one.
            const unsigned short id = tower.Get<unsigned short>(col, row, 0);
            if (id != 0) {
                EXPECT_NE(CEnemyCharacter::GetEnemyDataByID(id), nullptr)
                    << "floor row " << row << " id " << id;
            }
        }
    }
    // The new-player battles in file order.
    EXPECT_EQ(CFormula::Inst().GetNewPlayerBattleEnemyID(s_FirstNewPlayer), 9001);
    // Indexes go on from the entries counted before the load. The 0 behind the third battle shows
    // that the sample adds exactly three.
    EXPECT_EQ(CFormula::Inst().GetNewPlayerBattleEnemyID(s_FirstNewPlayer + 1), 9002);
    EXPECT_EQ(CFormula::Inst().GetNewPlayerBattleEnemyID(s_FirstNewPlayer + 2), 9003);
    EXPECT_EQ(CFormula::Inst().GetNewPlayerBattleEnemyID(s_FirstNewPlayer + 3), 0);
}

} // namespace
