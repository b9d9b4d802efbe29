/*
 * Checks how enemy tables become SEnemyData rows and how an enemy fighter is built from its row.
 * Row and Table assemble the text, a CAssetRoot supplies it as a file, and ReadDataTable or
 * InitData fills the rows that GetEnemyDataByID then finds. The lookup is static and so shared by
 * the tests, which is why each test uses enemy ids of its own. An enemy's byte record carries the
 * id alone, so its row has to be registered before the record is read.
 */
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "battle/CEnemyCharacter.h"
#include "battle/SEnemyData.h"
#include "model/CPropTemplate.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These fourteen names must stay in step with the leading cells given to Row; Table adds the forty
// drop columns, which makes 54 cells a row.
const char* const HEADER = "id\tname\ticon\tlevel\tattack\tdefence\thp\taccuracy\tdodge\tcritical\tcritres"
                           "\texp\tmoney\tachievement";

// One table row: the fourteen leading cells, then the drop pairs padded to twenty.
std::string Row(const std::string& lead, std::vector<std::pair<std::string, std::string>> drops = {})
{
    std::string row = lead;
    // resize pads a short list with "0" pairs and would cut one longer than twenty, so the row
    // keeps its full width either way.
    drops.resize(20, { "0", "0" });
    for (const auto& d : drops)
        row += "\t" + d.first + "\t" + d.second;
    return row + "\n";
}

std::string Table(const std::string& rows)
{
    std::string text = HEADER;
    // The drop columns are numbered from 1 to 20, not from 0.
    for (int k = 1; k <= 20; ++k)
        text += "\titem" + std::to_string(k) + "\tvalue" + std::to_string(k);
    return text + "\n" + rows;
}

// A template found by a tag, as the item tables register drop groups; added to the
// registry of the moment, which another test may have loaded anew.
unsigned short TaggedTemplate()
{
    // Looking the tag up first avoids registering it twice in the same registry, and a registry
    // that was loaded anew gets its template again.
    if (const CPropTemplate* t = CPropTemplate::GetTemplateByTag("test_enemy_tag"))
        return t->GetID();
    auto* t = new CPropTemplate();
    t->SetBase(4321, 0, "Tagged", "", "", 0, 99, 1);
    CPropTemplate::AddTemplate(t);
    CPropTemplate::AddTemplateByTag(t, "test_enemy_tag");
    return t->GetID();
}

TEST(EnemyTableTest, RowsColumnsAndDropEntries)
{
    LoadBattleData();
    // This comes after LoadBattleData, which may replace the registry, and before the table is
    // read, because the drop entry stores the id found for the tag and not the tag itself.
    const unsigned short tagged = TaggedTemplate();
    CAssetRoot root;
    root.Write("enemies.txt",
        Table(
            Row("701\tImp\timp\t4\t12\t3\t50\t60\t20\t15\t5\t9\t11\t2",
                { { "101", "25000" }, { "test_enemy_tag", "9999" }, { "no_such_tag", "500" }, { "102", "0" },
                    { "", "3000" }, { "0", "4000" }, { "103", "10000" }, { "104", "19999" } })
            + Row("702\tBig\tbig\t70000\t65535\t0\t65535\t0\t0\t0\t0\t0\t0\t0")));
    std::vector<unsigned short> ids;
    // The second argument collects the ids in row order; other tests here pass nullptr when they
    // don't need them.
    CEnemyCharacter::ReadDataTable("enemies.txt", &ids);
    EXPECT_EQ(ids, (std::vector<unsigned short> { 701, 702 }));

    const SEnemyData* imp = CEnemyCharacter::GetEnemyDataByID(701);
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->Name, "Imp");
    EXPECT_EQ(imp->HeadPicture, "VSxinxi/juesetouxiang/imp.csb");
    EXPECT_EQ(imp->Level, 4);
    int32_t attrs[CHAR_ATTR_COUNT] = {};
    // The table has one attack cell, and it fills both the minimum and the maximum.
    attrs[CHAR_ATTR_ATTACK_MIN] = attrs[CHAR_ATTR_ATTACK_MAX] = 12;
    attrs[CHAR_ATTR_DEFENCE] = 3;
    attrs[CHAR_ATTR_HP] = 50;
    attrs[CHAR_ATTR_ACCURACY] = 60;
    attrs[CHAR_ATTR_DODGE] = 20;
    attrs[CHAR_ATTR_CRITICAL] = 15;
    attrs[CHAR_ATTR_CRITICAL_RESISTANCE] = 5;
    // Comparing the whole array also shows that attributes without a column stay 0.
    EXPECT_EQ(std::vector<int32_t>(imp->Attrs, imp->Attrs + CHAR_ATTR_COUNT),
        std::vector<int32_t>(attrs, attrs + CHAR_ATTR_COUNT));
    EXPECT_EQ(imp->Experience, 9u);
    EXPECT_EQ(imp->Money, 11u);
    EXPECT_EQ(imp->Achievement, 2u);

    // id, chance, count: 25000 is a certain 2, 9999 a chance of one, a tag resolves,
    // an unknown tag, an empty item, item 0 and value 0 give no entry.
    struct SEntry
    {
        unsigned short id, rate;
        uint32_t count;
    };
    // From 10000 up the value divided by 10000 is the count and the rest is dropped: 25000 gives
    // 2, and 19999 gives 1 with no extra chance for the remaining 9999. Below 10000 the value is
    // the chance itself.
    const SEntry expected[]
        = { { 101, 10000, 2 }, { tagged, 9999, 1 }, { 103, 10000, 1 }, { 104, 10000, 1 } };
    // ASSERT and not EXPECT, because the loop below indexes Items by the expected size.
    ASSERT_EQ(imp->Drops.Items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(imp->Drops.Items[i].ID, expected[i].id) << i;
        EXPECT_EQ(imp->Drops.Items[i].Rate, expected[i].rate) << i;
        EXPECT_EQ(imp->Drops.Items[i].MinAmount, expected[i].count) << i;
        EXPECT_EQ(imp->Drops.Items[i].MaxAmount, expected[i].count) << i;
    }
    EXPECT_EQ(imp->Drops.Relative, 0);

    // 16-bit columns: nothing above 65535 gets through.
    const SEnemyData* big = CEnemyCharacter::GetEnemyDataByID(702);
    ASSERT_NE(big, nullptr);
    // The cell says 70000. The test fixes the upper limit and leaves open which smaller value
    // results.
    EXPECT_LE(big->Level, 65535);
    // The largest 16-bit value must arrive as a positive number; read as a signed 16-bit one it
    // would be -1.
    EXPECT_EQ(big->Attrs[CHAR_ATTR_HP], 65535);
    EXPECT_TRUE(big->Drops.Items.empty());
}

TEST(EnemyTableTest, TheTwentiethDropPairIsReadLikeTheFirst)
{
    LoadBattleData();
    CAssetRoot root;
    std::vector<std::pair<std::string, std::string>> drops(20, { "0", "0" });
    // 30000 is a certain 3 and 20000 a certain 2, so the counts tell the first pair from the last.
    drops[0] = { "105", "30000" };
    drops[19] = { "106", "20000" };
    root.Write("enemies.txt", Table(Row("751\tHoarder\th\t1\t1\t1\t10\t0\t0\t0\t0\t0\t0\t0", drops)));
    CEnemyCharacter::ReadDataTable("enemies.txt", nullptr);
    const SEnemyData* hoarder = CEnemyCharacter::GetEnemyDataByID(751);
    ASSERT_NE(hoarder, nullptr);
    // The eighteen zero pairs in between leave no gaps, so the twentieth pair is found at index 1.
    ASSERT_EQ(hoarder->Drops.Items.size(), 2u);
    EXPECT_EQ(hoarder->Drops.Items[0].ID, 105);
    EXPECT_EQ(hoarder->Drops.Items[0].MinAmount, 3u);
    EXPECT_EQ(hoarder->Drops.Items[1].ID, 106);
    EXPECT_EQ(hoarder->Drops.Items[1].Rate, 10000);
    EXPECT_EQ(hoarder->Drops.Items[1].MinAmount, 2u);
    EXPECT_EQ(hoarder->Drops.Items[1].MaxAmount, 2u);
}

TEST(EnemyTableTest, IdZeroEndsTheTableAndShortRowsAreNotRead)
{
    LoadBattleData();
    CAssetRoot root;
    // Rows are counted in cells: the cut last line makes no row.
    root.Write("enemies.txt",
        Table(Row("711\tA\ta\t1\t1\t1\t10\t0\t0\t0\t0\t0\t0\t0")
            + Row("0\tEnd\te\t1\t1\t1\t10\t0\t0\t0\t0\t0\t0\t0")
            + Row("712\tAfter\ta\t1\t1\t1\t10\t0\t0\t0\t0\t0\t0\t0") + "713\tCut\tc\t1\n"));
    std::vector<unsigned short> ids;
    CEnemyCharacter::ReadDataTable("enemies.txt", &ids);
    // Row 712 is complete but comes after id 0, so it is not read. The line for 713 has 4 cells
    // instead of 54.
    EXPECT_EQ(ids, (std::vector<unsigned short> { 711 }));
    EXPECT_NE(CEnemyCharacter::GetEnemyDataByID(711), nullptr);
    EXPECT_EQ(CEnemyCharacter::GetEnemyDataByID(712), nullptr);
    EXPECT_EQ(CEnemyCharacter::GetEnemyDataByID(713), nullptr);
    // Id 0 marks the end of the table, and the row that carried it must not be registered as an
    // enemy.
    EXPECT_EQ(CEnemyCharacter::GetEnemyDataByID(0), nullptr);
    EXPECT_EQ(CEnemyCharacter::GetEnemyDataByID(65535), nullptr);

    // A missing table reads nothing.
    ids.clear();
    CEnemyCharacter::ReadDataTable("missing.txt", &ids);
    EXPECT_TRUE(ids.empty());
}

TEST(EnemyTableTest, InitDataReadsTheNewPlayerTableFirstAndLaterTablesReplaceRows)
{
    LoadBattleData();
    CAssetRoot root;
    root.Write("config/enemy_data_newplayer.txt",
        Table(Row("732\tNew B\tn\t1\t1\t1\t10\t0\t0\t0\t0\t0\t0\t0")
            + Row("731\tNew A\tn\t1\t1\t1\t10\t0\t0\t0\t0\t0\t0\t0")));
    root.Write("config/enemy_data.txt", Table(Row("731\tPlain\tp\t2\t1\t1\t20\t0\t0\t0\t0\t0\t0\t0")));
    root.Write("config/boss_data.txt", Table(Row("733\tBoss\tb\t3\t1\t1\t30\t0\t0\t0\t0\t0\t0\t0")));
    root.Write("config/enemy_data_daily.txt", Table(Row("733\tDaily\td\t4\t1\t1\t40\t0\t0\t0\t0\t0\t0\t0")));
    root.Write(
        "config/enemy_data_tiankongta.txt", Table(Row("734\tTower\tt\t5\t1\t1\t50\t0\t0\t0\t0\t0\t0\t0")));
    // The list may already hold ids from earlier loading, and it ends with 0. The search finds the
    // first free place, so the checks below look at what InitData appends.
    unsigned short first = 0;
    while (CFormula::Inst().GetNewPlayerBattleEnemyID(first) != 0)
        ++first;
    CEnemyCharacter::InitData();
    // 732 stands before 731: the list keeps the order of the rows, not that of the ids.
    EXPECT_EQ(CFormula::Inst().GetNewPlayerBattleEnemyID(first), 732);
    EXPECT_EQ(CFormula::Inst().GetNewPlayerBattleEnemyID(first + 1), 731);
    // The 0 here shows that ids from the other four tables do not enter this list.
    EXPECT_EQ(CFormula::Inst().GetNewPlayerBattleEnemyID(first + 2), 0);
    EXPECT_EQ(CEnemyCharacter::GetEnemyDataByID(732)->Name, "New B");
    // 731 is in the new player table and again in enemy_data, and the later row wins; in the same
    // way the daily row for 733 replaces the boss row.
    EXPECT_EQ(CEnemyCharacter::GetEnemyDataByID(731)->Name, "Plain");
    EXPECT_EQ(CEnemyCharacter::GetEnemyDataByID(733)->Name, "Daily");
    EXPECT_EQ(CEnemyCharacter::GetEnemyDataByID(734)->Name, "Tower");
}

TEST(EnemyFighterTest, BuiltFromItsRowAndCarriedAsItsId)
{
    LoadBattleData();
    auto* data = new SEnemyData();
    data->ID = 741;
    data->Name = "A very long enemy name over 22";
    data->HeadPicture = "VSxinxi/juesetouxiang/x.csb";
    data->Level = 9;
    data->Attrs[CHAR_ATTR_HP] = 80;
    data->Attrs[CHAR_ATTR_ATTACK_MIN] = data->Attrs[CHAR_ATTR_ATTACK_MAX] = 7;
    // The registry keeps this very object, as the GetData check below shows, so the test must not
    // delete it.
    CEnemyCharacter::AddEnemyData(data);

    CReference<CEnemyCharacter> e(new CEnemyCharacter(741));
    EXPECT_EQ(e->GetType(), CEnemyCharacter::TYPE_ENEMY);
    EXPECT_EQ(e->GetEnemyID(), 741);
    EXPECT_EQ(e->GetData(), data);
    // The name is cut after 22 characters, the same limit as for other fighters.
    EXPECT_STREQ(e->GetName(), "A very long enemy name");
    EXPECT_STREQ(e->GetIconName(), "VSxinxi/juesetouxiang/x.csb");
    EXPECT_EQ(e->GetLevel(), 9);
    EXPECT_EQ(e->GetProfession(), 0);
    EXPECT_EQ(e->GetAttr(CHAR_ATTR_HP), 80);
    EXPECT_EQ(e->GetAttr(CHAR_ATTR_ATTACK_MAX), 7);
    // The row names no skill; the enemy gets its attack from the constructor.
    ASSERT_NE(e->GetAttackSkill(), nullptr);
    EXPECT_EQ(e->GetAttackSkill()->GetActionID(), CEnemyCharacter::ATTACK_ACTION);

    // The record is the id alone; read back it is the same enemy with one skill.
    CBufFile out;
    e->Pack(out);
    ASSERT_EQ(out.GetBufLen(), 2u);
    CBufReader in(out.GetBuffer(), out.GetBufLen());
    CReference<CCharacter> back(CCharacter::CreateCharacterFromBuf(CEnemyCharacter::TYPE_ENEMY, in));
    ASSERT_NE(back, nullptr);
    // The cast relies on the create type TYPE_ENEMY passed above.
    EXPECT_EQ(static_cast<CEnemyCharacter*>(back.GetPtr())->GetEnemyID(), 741);
    EXPECT_EQ(back->GetAttr(CHAR_ATTR_HP), 80);
    EXPECT_STREQ(back->GetName(), e->GetName());
    ASSERT_NE(back->GetFirstSkill(), nullptr);
    // A second skill would mean that the attack was added twice on the way back.
    EXPECT_EQ(back->GetFirstSkill()->NextSkill(), nullptr);

    // An id without a row, or a cut record: a fighter dead from the start.
    const unsigned short unknown = 65000;
    // Two bytes are a whole id without a row, one byte is half an id, and none is an empty record.
    for (unsigned int len : { 2u, 1u, 0u }) {
        CBufReader cut(reinterpret_cast<const char*>(&unknown), len);
        CReference<CCharacter> none(CCharacter::CreateCharacterFromBuf(CEnemyCharacter::TYPE_ENEMY, cut));
        ASSERT_NE(none, nullptr) << len;
        EXPECT_FALSE(none->IsAlive()) << len;
        EXPECT_EQ(none->GetType(), CEnemyCharacter::TYPE_ENEMY) << len;
        // Without a row there is no icon name, so a caller has to expect null here.
        EXPECT_EQ(static_cast<CEnemyCharacter*>(none.GetPtr())->GetIconName(), nullptr) << len;
    }
}

TEST(EnemyFighterTest, AnEnemyWithoutARowNeverActsAndLosesTheBattle)
{
    LoadBattleData();
    CReference<CCharacter> hero(MakeAttacker("Hero", { { CHAR_ATTR_HP, 10 } }));
    CTestBattle battle({ hero, nullptr, nullptr, new CEnemyCharacter(65001) }, 6);
    battle->BeginBattle();
    battle->ForceEndBattle();
    EXPECT_EQ(battle->GetWinCamp(), 0);
    // The generator still holds its seed 6, so no random number was drawn.
    EXPECT_EQ(battle->GetRand().m_State, 6u); // nobody struck
    // The clock shows the closing pause alone; no action added time.
    EXPECT_EQ(battle->GetBattleTime(), CBattle::FINAL_PAUSE);
    CTestBattle::TakeLog();
}

} // namespace
