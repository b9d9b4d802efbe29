/*
 * Checks the daily battle XML, the ticket list in misc.xml and the sky tower text table as
 * CFormula hands them out. A test creates a CAssetRoot, writes the files it needs and then calls
 * Init on a fresh CFormula, because Init is what reads them. The getter results are compared with
 * values worked out by hand from the written text. Tables a test leaves out count as missing, and
 * the third test relies on that.
 */
#include "data/CFormula.h"

#include "data/TableText.h"
#include "support/AssetRoot.h"

#include <gtest/gtest.h>

namespace {

const char* const DAILY = "config/moneyfvcker/daily_battle.xml";

TEST(FormulaDailyTablesTest, DailyTypesFillTheirPositionsAndMiscAddsTheTickets)
{
    CAssetRoot root;
    // Type 2 is written before type 0 and under a different tag, so the type attribute alone can
    // place the records. Bands 1-19 and 10-30 overlap for the lookups below.
    root.Write(DAILY,
        "<daily>"
        "<a type=\"2\" name=\"Vault\"><levels>"
        "<level lvmin=\"1\" lvmax=\"19\" enemymin=\"2001\" enemymax=\"2003\"/>"
        "<level lvmin=\"10\" lvmax=\"30\" enemymin=\"2011\" enemymax=\"2013\"/>"
        "<level lvmin=\"31\" lvmax=\"40\" enemymin=\"2021\" enemymax=\"2023\"/>"
        "</levels><vip_levels><vip lv=\"0\" count=\"2\"/><vip lv=\"5\" count=\"4\"/></vip_levels></a>"
        "<b type=\"0\" name=\"Mine\"><levels><level lvmin=\"1\" lvmax=\"50\" enemymin=\"9\" "
        "enemymax=\"9\"/></levels></b>"
        "</daily>");
    root.Write("config/misc.xml",
        "<misc><boss_challenge_material>65644</boss_challenge_material>"
        "<daily_battle_material><x id=\"110\"/><y id=\"111\"/><z id=\"112\"/><w "
        "id=\"113\"/></daily_battle_material>"
        "<pvp_material>109</pvp_material></misc>");
    CFormula f;
    f.Init();

    const SDailyBattleData* vault = f.GetDailyBattleDataByType(2);
    ASSERT_NE(vault, nullptr);
    EXPECT_EQ(vault->Type, 2);
    EXPECT_EQ(vault->Name, "Vault");
    // Tickets are matched by position: 110, 111 and 112 go to types 0, 1 and 2.
    EXPECT_EQ(vault->Material, 112);

    // Level 15 lies in the first two bands and takes the first; 25 lies only in the second. Levels
    // 99 and 0 are outside all three bands and fall back to the last, 2021.
    const std::pair<unsigned short, unsigned short> bands[]
        = { { 15, 2001 }, { 25, 2011 }, { 35, 2021 }, { 99, 2021 }, { 0, 2021 } };
    for (const auto& c : bands) {
        const SDailyBattleData::SLevelData* band = vault->GetLevelData(c.first);
        ASSERT_NE(band, nullptr) << c.first;
        EXPECT_EQ(band->EnemyMin, c.second) << c.first; // the first band holding it, else the last
    }
    // VIP levels 1 to 4 are not named and give 0, not the count of level 0. Past the last named
    // level, 5, its count of 4 carries on.
    const unsigned short counts[] = { 2, 0, 0, 0, 0, 4, 4, 4, 4, 4 };
    for (unsigned short vip = 0; vip < 10; ++vip)
        EXPECT_EQ(vault->GetVipBattleCount(vip), counts[vip]) << vip;

    // Type 1 is skipped by the file: an empty record, which offers no run.
    const SDailyBattleData* skipped = f.GetDailyBattleDataByType(1);
    ASSERT_NE(skipped, nullptr);
    EXPECT_TRUE(skipped->Name.empty());
    // With no bands there is no last one to fall back on, so the result is null.
    EXPECT_EQ(skipped->GetLevelData(10), nullptr);
    EXPECT_EQ(skipped->GetVipBattleCount(3), 0);
    EXPECT_EQ(f.GetDailyBattleMaterial(1), 111);

    EXPECT_EQ(f.GetDailyBattleDataByType(0)->GetVipBattleCount(0), 0); // no vip_levels child
    EXPECT_EQ(f.GetDailyBattleDataByType(3), nullptr);
    EXPECT_EQ(f.GetDailyBattleMaterial(3), 0); // the fourth ticket has no record
    EXPECT_EQ(f.GetBossChallengeMaterial(), 108); // low 16 bits of 65644
    EXPECT_EQ(f.GetPvPMaterial(), 109);
}

TEST(FormulaDailyTablesTest, RepeatedTypeAddsBandsAndOverwritesNamedCounts)
{
    CAssetRoot root;
    // Both elements have type 0. The second brings a new name, another band and a count for VIP
    // level 1 only, so the checks show what is replaced and what is kept.
    root.Write(DAILY,
        "<daily><t type=\"0\" name=\"Old\"><levels><level lvmin=\"1\" lvmax=\"9\" enemymin=\"1\" "
        "enemymax=\"1\"/></levels>"
        "<vip_levels><vip lv=\"0\" count=\"1\"/><vip lv=\"1\" count=\"1\"/></vip_levels></t>"
        "<t type=\"0\" name=\"New\"><levels><level lvmin=\"10\" lvmax=\"19\" enemymin=\"2\" "
        "enemymax=\"2\"/></levels>"
        "<vip_levels><vip lv=\"1\" count=\"7\"/></vip_levels></t></daily>");
    CFormula f;
    f.Init();
    const SDailyBattleData* d = f.GetDailyBattleDataByType(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Name, "New");
    ASSERT_EQ(d->Levels.size(), 2u);
    EXPECT_EQ(d->GetLevelData(15)->EnemyMin, 2);
    EXPECT_EQ(d->GetVipBattleCount(0), 1);
    EXPECT_EQ(d->GetVipBattleCount(1), 7);
}

TEST(FormulaDailyTablesTest, MissingDailyFilesGiveNoRecordsAndZeroMaterials)
{
    CAssetRoot root;
    CFormula f;
    f.Init();
    EXPECT_EQ(f.GetDailyBattleDataByType(0), nullptr);
    EXPECT_EQ(f.GetDailyBattleMaterial(0), 0);
    EXPECT_EQ(f.GetBossChallengeMaterial(), 0);
    EXPECT_EQ(f.GetPvPMaterial(), 0);
    EXPECT_EQ(f.GetTiankongtaBattleData(1), nullptr);
    EXPECT_TRUE(CAssetRoot::LogMentions(DAILY));
    EXPECT_TRUE(CAssetRoot::LogMentions("config/misc.xml"));
}

TEST(FormulaDailyTablesTest, SkyTowerFloorsAreRowPositions)
{
    CAssetRoot root;
    // Both rows start with 7, so only their order can tell floor 1 from floor 2. The nine enemy
    // cells fill three battles of three: e7 is Battles[2].Enemies[0] and e9 is
    // Battles[2].Enemies[2].
    root.Write("config/moneyfvcker/tiankongta.txt",
        TableText({ "f\ts\te1\te2\te3\te4\te5\te6\te7\te8\te9\ti1\tc1\ti2\tc2\ti3\tc3",
            "7\t500\t3011\t3012\t0\t0\t0\t0\t3017\t0\t0\t101\t70000\t102\t2\t0\t0",
            "7\t900\t1\t2\t3\t4\t5\t6\t7\t8\t9\t0\t0\t0\t0\t103\t3" }));
    CFormula f;
    f.Init();

    const STiankongtaBattleData* first = f.GetTiankongtaBattleData(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ShownValue, 500u);
    EXPECT_EQ(first->Battles[0].Enemies[1], 3012);
    EXPECT_EQ(first->Battles[1].Enemies[0], 0); // an empty battle
    EXPECT_EQ(first->Battles[2].Enemies[0], 3017);
    EXPECT_EQ(first->RewardItem[0], 101);
    EXPECT_EQ(first->RewardCount[0], 70000u);
    EXPECT_EQ(first->RewardItem[1], 102);
    EXPECT_EQ(f.GetTiankongtaBattleData(2)->Battles[2].Enemies[2], 9);
    EXPECT_EQ(f.GetTiankongtaBattleData(2)->RewardCount[2], 3u);
    // Floors count from 1, so with two rows both 0 and 3 are out of range.
    EXPECT_EQ(f.GetTiankongtaBattleData(0), nullptr);
    EXPECT_EQ(f.GetTiankongtaBattleData(3), nullptr);
}

} // namespace
