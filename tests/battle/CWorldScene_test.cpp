/*
 * Covers a scene's work from its table row to the rewards: loading scenes, choosing the enemies of
 * a battle, and paying out idle battles, boss sweeps and won battles. Enemy rows are registered
 * with AddEnemy and most scenes are built directly with Scene. Tests that draw set the shared
 * generator SRand to a known state first, so its final state shows how many draws were made. The
 * enemy registry is shared by the tests, so they use separate ids.
 */
#include "battle/CEnemyCharacter.h"
#include "battle/CPlayerCharacter.h"
#include "battle/CWorldScene.h"
#include "battle/SEnemyData.h"
#include "protocol/SBattleStat.h"
#include "support/BattleWorld.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// A row of the registry with fixed rewards; drops as given.
SEnemyData* AddEnemy(unsigned short id, uint32_t money, uint32_t exp, uint32_t achievement,
    std::vector<SDropGroupItem> drops = {})
{
    auto* data = new SEnemyData();
    data->ID = id;
    data->Name = "Enemy " + std::to_string(id);
    data->Level = 1;
    data->Attrs[CHAR_ATTR_HP] = 10;
    data->Money = money;
    data->Experience = exp;
    data->Achievement = achievement;
    data->Drops.Items = std::move(drops);
    CEnemyCharacter::AddEnemyData(data);
    return data;
}

SDropGroupItem Certain(unsigned short item, uint32_t count)
{
    // The rate is out of 10000, so this item always drops, and equal bounds fix its amount.
    SDropGroupItem e;
    e.ID = item;
    e.Rate = 10000;
    e.MinAmount = e.MaxAmount = count;
    return e;
}

CWorldScene Scene(
    uint8_t countMin, uint8_t countMax, unsigned short idMin, unsigned short idMax, unsigned short boss)
{
    // Filled in directly instead of from scenelist.txt, so a scene made here is not one that
    // GetWorldSceneByID would find.
    CWorldScene s;
    s.m_nID = 1;
    s.m_nEnemyCountMin = countMin;
    s.m_nEnemyCountMax = countMax;
    s.m_nEnemyIDMin = idMin;
    s.m_nEnemyIDMax = idMax;
    s.m_nBossID = boss;
    return s;
}

// One draw of the shared generator from state.
uint32_t Next(uint32_t state)
{
    // The unsigned arithmetic wraps at 32 bits, and the generator depends on that. A draw is the
    // 15 bits of the new state above its low 16: state 16043894 leads to 1925548129, whose draw is
    // 29381.
    return state * 214013u + 2531011u;
}

TEST(WorldSceneTableTest, RowsWithIdZeroAreSkippedAndReadingGoesOn)
{
    LoadBattleData();
    CAssetRoot root;
    root.Write("config/scenelist.txt",
        "id\tname\tuiname\tcountmin\tcountmax\tidmin\tidmax\tboss\n"
        "203\tMeadow\tscene03\t1\t3\t10\t15\t1003\n"
        "0\tNothing\tx\t1\t1\t1\t1\t1\n"
        "205\tCave\tscene05\t2\t259\t20\t25\t1005\n");
    CWorldScene::InitWorldScene();
    const CWorldScene* meadow = CWorldScene::GetWorldSceneByID(203);
    ASSERT_NE(meadow, nullptr);
    EXPECT_EQ(meadow->GetID(), 203);
    EXPECT_STREQ(meadow->GetName(), "Meadow");
    EXPECT_STREQ(meadow->GetUIName(), "scene03");
    EXPECT_EQ(meadow->m_nEnemyCountMin, 1);
    EXPECT_EQ(meadow->m_nEnemyCountMax, 3);
    EXPECT_EQ(meadow->m_nEnemyIDMin, 10);
    EXPECT_EQ(meadow->m_nEnemyIDMax, 15);
    EXPECT_EQ(meadow->m_nBossID, 1003);
    // No column of the table supplies these two values, so they must be set apart from the row.
    EXPECT_EQ(meadow->m_nFixed5, 5);
    EXPECT_EQ(meadow->m_nFixed10, 10);
    const CWorldScene* cave = CWorldScene::GetWorldSceneByID(205);
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(cave->m_nEnemyCountMax, 3); // 259 read as 16 bits, kept as a byte
    // 204 lies in a gap between two rows and 206 past the last one. Both must give null, as must
    // id 0, whose row was skipped.
    EXPECT_EQ(CWorldScene::GetWorldSceneByID(204), nullptr);
    EXPECT_EQ(CWorldScene::GetWorldSceneByID(0), nullptr);
    EXPECT_EQ(CWorldScene::GetWorldSceneByID(206), nullptr);
    // A scene is stored at index id - 1, so 203 sits at 202.
    EXPECT_EQ(CWorldScene::GetAllWorldScenes().at(202), meadow);
}

TEST(WorldSceneEnemiesTest, DrawnCountAndIdsOnTheSharedGenerator)
{
    LoadBattleData();
    AddEnemy(812, 1, 1, 1);
    AddEnemy(813, 1, 1, 1);
    // Count 1..3 draws with bounds 1 and 4, ids 811..815 with 811 and 816.
    CWorldScene scene = Scene(1, 3, 811, 815, 0);
    // From state 16043894 the draws are 29381, 14642, 12028, 23641:
    //   count 1 + (29381 * 3 >> 15) = 1 + (88143 >> 15) = 3;
    //   ids 811 + (73210 >> 15) = 813, 811 + (60140 >> 15) = 812,
    //       811 + (118205 >> 15) = 814.
    SRand::Inst()->m_State = 16043894;
    const uint32_t battleSeed = 99;
    SBattleCreateContext ctx;
    ctx.m_nSeed = battleSeed;
    scene.CreateEnemiesForBattle(ctx);
    // The state after four draws, one for the count and three for the ids. Id 814 has no row, yet
    // its draw is still spent.
    EXPECT_EQ(SRand::Inst()->m_State, 1549378842u);
    EXPECT_EQ(ctx.m_pWorldScene, &scene);
    // The context holds plain pointers, so these references keep the created enemies until the
    // test ends and release them then.
    CReference<CCharacter> held[6];
    for (int i = 0; i < 6; ++i)
        held[i] = ctx.m_pCharacters[i];
    ASSERT_NE(ctx.m_pCharacters[3], nullptr);
    ASSERT_NE(ctx.m_pCharacters[4], nullptr);
    EXPECT_EQ(static_cast<CEnemyCharacter*>(ctx.m_pCharacters[3])->GetEnemyID(), 813);
    EXPECT_EQ(static_cast<CEnemyCharacter*>(ctx.m_pCharacters[4])->GetEnemyID(), 812);
    EXPECT_EQ(ctx.m_pCharacters[5], nullptr); // 814 has no row
    // The enemies come from the shared generator, so the seed meant for the battle must stay as
    // the caller set it.
    EXPECT_EQ(ctx.m_nSeed, battleSeed);
}

// Type 0 draws its enemies, while the other types tested place the boss alone in the first enemy
// slot without a draw. A count of 5 costs 1 + 5 = 6 draws although only three slots exist, so
// stopping at the third enemy would change every later draw.
TEST(WorldSceneEnemiesTest, BossForOtherTypesAndNoSlotPastTheThird)
{
    LoadBattleData();
    AddEnemy(821, 1, 1, 1);
    AddEnemy(822, 1, 1, 1);

    struct SCase
    {
        const char* name;
        unsigned char type;
        CWorldScene scene;
        int draws;
        std::vector<unsigned short> slots; // enemy ids of slots 3 to 5, 0 empty
    };
    const SCase cases[] = {
        { "boss", 1, Scene(1, 3, 821, 821, 822), 0, { 822, 0, 0 } },
        { "boss without a row", 3, Scene(1, 3, 821, 821, 829), 0, { 0, 0, 0 } },
        // Count 5 (bounds 5 and 6), every id drawn, three slots filled.
        { "five enemies", 0, Scene(5, 5, 821, 821, 822), 6, { 821, 821, 821 } },
    };
    for (const SCase& c : cases) {
        SRand::Inst()->m_State = 7;
        uint32_t expected = 7;
        // Replays the expected number of draws from the same start. Equal states then show that
        // neither more nor fewer were made.
        for (int i = 0; i < c.draws; ++i)
            expected = Next(expected);
        SBattleCreateContext ctx;
        ctx.m_nType = c.type;
        CWorldScene scene = c.scene;
        scene.CreateEnemiesForBattle(ctx);
        EXPECT_EQ(SRand::Inst()->m_State, expected) << c.name;
        for (int i = 0; i < 3; ++i) {
            CReference<CCharacter> held(ctx.m_pCharacters[3 + i]);
            auto* e = static_cast<CEnemyCharacter*>(held.GetPtr());
            EXPECT_EQ(e ? e->GetEnemyID() : 0, c.slots[i]) << c.name << " slot " << 3 + i;
        }
    }
}

// A player from the player tests' data; the battle dictionary is put back after.
class FastBattleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadBattleData();
        LoadPlayerData();
        m_pPlayer = MakePlayer(1);
        // Set last, so that draws made while loading data or creating the player cannot move the
        // starting state.
        SRand::Inst()->m_State = 12345;
    }
    void TearDown() override
    {
        m_pPlayer.reset();
        // Takes out the messages the test caused, so they do not turn up in the logs read by a
        // later test.
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
        LoadBattleDictionary();
    }
    void SetStat(uint32_t fought, uint32_t won, uint64_t ms)
    {
        SBattleStat& s = m_pPlayer->GetBattleStat();
        s.Clear();
        s.m_nBattleCount = fought;
        s.m_nWinCount = won;
        s.m_nTime = ms;
        // A marker value: a fast battle must report its money in its own result and leave this
        // figure alone.
        s.m_nMoney = 777;
    }

    std::unique_ptr<CPlayer> m_pPlayer;
};

TEST_F(FastBattleTest, TwoHoursOfIdleBattlesFromTheRecordedRate)
{
    // One enemy per battle, always id 831: two draws per won battle, no drops.
    AddEnemy(831, 11, 0, 2);
    // Equal bounds do not save draws: the count and the id are still drawn once each for a won
    // battle.
    CWorldScene scene = Scene(1, 1, 831, 831, 0);
    // Exactly the price of one fast battle, so the balance has to end at 0.
    m_pPlayer->ModifyDiamond(30);
    SetStat(100, 90, 3600000);
    const uint32_t money = m_pPlayer->GetMoney();
    const uint32_t achievement = m_pPlayer->GetAchievement();

    SBattleStat result;
    ASSERT_TRUE(scene.OnPlayerFastBattle(m_pPlayer.get(), 7200000, result));
    // 100 and 90 in an hour make 200 and 180 in two; 180 battles of 11 money and
    // 2 achievement points, 360 draws.
    EXPECT_EQ(result.m_nBattleCount, 200u);
    EXPECT_EQ(result.m_nWinCount, 180u);
    EXPECT_EQ(result.m_nTime, 7200000u);
    EXPECT_EQ(result.m_nMoney, 1980u);
    EXPECT_EQ(m_pPlayer->GetMoney(), money + 1980);
    EXPECT_EQ(m_pPlayer->GetAchievement(), achievement + 360);
    EXPECT_EQ(m_pPlayer->GetDiamond(), 0u);
    // Only won battles draw: 180 x 2 = 360. Counting the 20 lost ones too would make it 400.
    uint32_t state = 12345;
    for (int i = 0; i < 360; ++i)
        state = Next(state);
    EXPECT_EQ(SRand::Inst()->m_State, state);
    // The player's own statistics are as they were.
    const SBattleStat& kept = m_pPlayer->GetBattleStat();
    EXPECT_EQ(kept.m_nBattleCount, 100u);
    EXPECT_EQ(kept.m_nWinCount, 90u);
    EXPECT_EQ(kept.m_nTime, 3600000u);
    EXPECT_EQ(kept.m_nMoney, 777u);
    EXPECT_FALSE(m_pPlayer->IsSceneDrop());
    EXPECT_FALSE(m_pPlayer->IsPropOperationMode());
}

// Each case lacks just one condition: 29 diamonds is one short of the price, and a recorded time
// of 0 gives no rate to scale the battles by. A refusal must change nothing, be it diamonds,
// money, statistics or the generator.
TEST_F(FastBattleTest, RefusedWithoutDiamondsOrIdleTime)
{
    AddEnemy(832, 11, 0, 2);
    CWorldScene scene = Scene(1, 1, 832, 832, 0);
    struct SCase
    {
        const char* name;
        int diamonds;
        uint64_t ms;
    };
    for (const SCase& c : { SCase { "29 diamonds", 29, 3600000 }, SCase { "no idle time", 500, 0 } }) {
        // ModifyDiamond takes a difference, so this brings the balance to exactly the wanted
        // number whatever the case before left.
        m_pPlayer->ModifyDiamond(c.diamonds - static_cast<int>(m_pPlayer->GetDiamond()));
        SetStat(100, 90, c.ms);
        const uint32_t money = m_pPlayer->GetMoney();
        SBattleStat result;
        // Marks the result, so that even clearing it before the refusal would be noticed.
        result.m_nBattleCount = 4242;
        EXPECT_FALSE(scene.OnPlayerFastBattle(m_pPlayer.get(), 7200000, result)) << c.name;
        EXPECT_EQ(result.m_nBattleCount, 4242u) << c.name;
        EXPECT_EQ(m_pPlayer->GetDiamond(), static_cast<uint32_t>(c.diamonds)) << c.name;
        EXPECT_EQ(m_pPlayer->GetMoney(), money) << c.name;
        EXPECT_EQ(m_pPlayer->GetBattleStat().m_nBattleCount, 100u) << c.name;
        EXPECT_EQ(SRand::Inst()->m_State, 12345u) << c.name;
    }
}

TEST_F(FastBattleTest, BossSweepGivesTheBossRewardsAgainAndNothingWithoutARow)
{
    AddEnemy(841, 50, 0, 3, { Certain(ITEM_ORE, 4) });
    const uint32_t money = m_pPlayer->GetMoney();
    const uint32_t achievement = m_pPlayer->GetAchievement();
    const uint16_t ore = m_pPlayer->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_ORE);
    Scene(1, 1, 1, 1, 841).OnBossChallengeFastBattle(m_pPlayer.get());
    EXPECT_EQ(m_pPlayer->GetMoney(), money + 50);
    EXPECT_EQ(m_pPlayer->GetAchievement(), achievement + 3);
    EXPECT_EQ(m_pPlayer->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_ORE), ore + 4);
    EXPECT_FALSE(m_pPlayer->IsPropOperationMode());

    // Boss 849 has no row, so the totals below stay at the gains of the first sweep.
    Scene(1, 1, 1, 1, 849).OnBossChallengeFastBattle(m_pPlayer.get());
    EXPECT_EQ(m_pPlayer->GetMoney(), money + 50);
    EXPECT_EQ(m_pPlayer->GetAchievement(), achievement + 3);
    EXPECT_FALSE(m_pPlayer->IsPropOperationMode());
}

TEST_F(FastBattleTest, BattleDropsCountEveryEnemyWithTheAvatarsBonuses)
{
    AddEnemy(851, 100, 0, 1, { Certain(ITEM_HERB, 2) });
    AddEnemy(852, 21, 0, 2);
    CPlayerCharacter* avatar = m_pPlayer->GetCharacter();
    ASSERT_NE(avatar, nullptr);
    // Adds 50 percent to money only: the achievement points and herbs expected below are the plain
    // sums of the rows. The earlier totals are read after this, but before the drop.
    avatar->ModifyAttr(CHAR_ATTR_MONEY_BONUS, 5000, ATTR_MODIFY_BASE);
    const uint32_t money = m_pPlayer->GetMoney();
    const uint32_t achievement = m_pPlayer->GetAchievement();
    const uint16_t herbs = m_pPlayer->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_HERB);

    SBattleCreateContext ctx;
    ctx.m_nSeed = 1;
    ctx.m_pCharacters[3] = new CEnemyCharacter(851);
    ctx.m_pCharacters[5] = new CEnemyCharacter(852);
    // Placed between the two known enemies, so a drop that stopped here would miss slot 5 and give
    // 150 money instead of 181.
    ctx.m_pCharacters[4] = new CEnemyCharacter(65002); // no row: gives nothing
    CReference<CBattle> battle(new CBattle(ctx, 0));
    battle->Drop(m_pPlayer.get());
    // (100 + 21) * (10000 + 5000) / 10000 = 181, truncated.
    EXPECT_EQ(m_pPlayer->GetMoney(), money + 181);
    EXPECT_EQ(m_pPlayer->GetAchievement(), achievement + 3);
    EXPECT_EQ(m_pPlayer->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_HERB), herbs + 2);
    EXPECT_FALSE(m_pPlayer->IsSceneDrop());
    EXPECT_FALSE(m_pPlayer->IsPropOperationMode());
}

} // namespace
