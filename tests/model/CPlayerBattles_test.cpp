/*
 * Drives players through whole battles in a small made-up world and checks what each step leaves
 * behind. A test describes a player with SBlock, MakeBattlePlayer turns that into a login block,
 * and Start or one of the player's own start calls begins a battle. The outcome is then handed
 * back through OnBattleResult, either with a reader, as a client receives it, or with nullptr, as
 * the server does it. Many checks rest on the shared random generator, whose state is set or
 * compared around a step. The last tests cover data blocks and the guild entry instead of battles.
 */
#include "battle/CAction.h"
#include "battle/CBattle.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CMagicEffect.h"
#include "battle/CPetCharacter.h"
#include "battle/CWorldScene.h"
#include "battle/SEnemyData.h"
#include "data/LocalTime.h"
#include "model/SDropPlayer.h"
#include "engine/CLogger.h"
#include "model/CStore.h"
#include "model/ConsortiaPlayerData.h"
#include "model/PlayerDailyData.h"
#include "model/PlayerGroupBattleInfo.h"
#include "model/PlayerTimesLimit.h"
#include "protocol/FixedText.h"
#include "protocol/SPlayerCreateContext.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// The two bytes that open the shop section of a player's data.
constexpr uint16_t MARKER = 0xffff;
// Scene ids run from 1 to this number, so 0 can stand for no scene, and winning in scene 6 opens
// nothing.
constexpr unsigned short SCENE_COUNT = 6;
constexpr unsigned short IDLE_ENEMY = 7001;
constexpr unsigned short BOSS = 7002;
constexpr uint32_t IDLE_MONEY = 50;
constexpr uint32_t IDLE_EXP = 20;
constexpr uint32_t BOSS_MONEY = 100;
constexpr unsigned short BOSS_MATERIAL = 108; // the sample rule tables' boss key
constexpr unsigned short PVP_MATERIAL = 109;
// The sample daily dungeon of type 0 fights 2001 to 2003 at low levels; floor 1 of
// the sample sky tower fights 3011 in its first wave and nobody in the others.
constexpr unsigned short DAILY_FIRST = 2001;
constexpr unsigned short DAILY_LAST = 2003;
constexpr unsigned short TOWER_ENEMY = 3011;
constexpr unsigned short NEW_PLAYER_FIRST = 9001;

// Registers the data and still returns it, because the caller may go on filling it in: the idle
// enemy gets its drop only after this call. An hp of 0 makes an enemy whose battle is over at the
// start.
SEnemyData* AddEnemy(unsigned short id, int32_t hp, uint32_t money, uint32_t exp)
{
    auto* data = new SEnemyData();
    data->ID = id;
    data->Name = "Enemy " + std::to_string(id);
    data->Level = 1;
    data->Attrs[CHAR_ATTR_HP] = hp;
    data->Money = money;
    data->Experience = exp;
    CEnemyCharacter::AddEnemyData(data);
    return data;
}

// Registers a bare item template, so that a test can hand out items with this number.
void AddMaterial(unsigned short id, const char* name)
{
    auto* t = new CPropTemplate();
    t->SetBase(id, 0, name, "", "", 0, 99, 1);
    CPropTemplate::AddTemplate(t);
}

// Scenes 1 to 6, each with one idle enemy that drops ore by chance and one boss.
// Enemies of the daily dungeon and the tower have no HP, so those battles are won
// by the player's side as soon as they begin.
void LoadBattleWorld()
{
    // On the player's data, again whenever it was loaded again.
    LoadPlayerData();
    static unsigned s_nOnLoad = 0;
    // Loading the player's data again replaces the tables these entries were added to, so they are
    // added once for each load. The enemies and scenes below are kept apart from that and are
    // created a single time per process.
    if (s_nOnLoad != PlayerDataLoads()) {
        s_nOnLoad = PlayerDataLoads();
        // Two new-player battles, as the enemy tables' loading lists them.
        for (unsigned short id : { NEW_PLAYER_FIRST, static_cast<unsigned short>(NEW_PLAYER_FIRST + 1) })
            CFormula::Inst().AddNewPlayerBattleEnemyID(id);
        AddMaterial(BOSS_MATERIAL, "Boss Key");
        AddMaterial(PVP_MATERIAL, "Arena Ticket");
    }
    // The battle's own data, which no other set touches.
    static const bool s_Loaded = [] {
        CMagicEffect::Init();
        CAction::InitAllActions();
        // With 10 HP this enemy survives the start, so an idle battle is still running when a test
        // looks at it. The boss has HP for the same reason.
        SEnemyData* idle = AddEnemy(IDLE_ENEMY, 10, IDLE_MONEY, IDLE_EXP);
        SDropGroupItem ore;
        ore.ID = ITEM_ORE;
        // A chance together with a range of amounts makes the drop depend on the seed, which lets
        // a test tell the right seed from a wrong one.
        ore.Rate = 5000;
        ore.MinAmount = 1;
        ore.MaxAmount = 9;
        idle->Drops.Items.push_back(ore);
        AddEnemy(BOSS, 10, BOSS_MONEY, 40);
        for (unsigned short id = DAILY_FIRST; id <= DAILY_LAST; ++id)
            AddEnemy(id, 0, 1, 1);
        AddEnemy(TOWER_ENEMY, 0, 1, 1);
        for (unsigned short id : { NEW_PLAYER_FIRST, static_cast<unsigned short>(NEW_PLAYER_FIRST + 1) })
            AddEnemy(id, 0, 1, 1);
        for (unsigned short id = 1; id <= SCENE_COUNT; ++id) {
            auto* scene = new CWorldScene();
            scene->m_nID = id;
            scene->m_strName = "Scene " + std::to_string(id);
            // Equal bounds fix the outcome at one idle enemy, but the scene still draws a number
            // for the count and another for the id. The test of the shared generator counts on
            // both draws.
            scene->m_nEnemyCountMin = scene->m_nEnemyCountMax = 1;
            scene->m_nEnemyIDMin = scene->m_nEnemyIDMax = IDLE_ENEMY;
            scene->m_nBossID = BOSS;
            CWorldScene::AddWorldScene(scene);
        }
        return true;
    }();
    (void)s_Loaded;
}

// What a test wants to vary in a player's login block. Tests fill it by position, so { 2, 4 }
// means scene 2 with 4 as the highest scene; changing the order of the fields would silently
// change those cases.
struct SBlock
{
    uint16_t scene = 0;
    uint16_t maxScene = 1;
    uint16_t vip = 0;
    uint16_t level = 1;
    uint16_t bossUsed = 0;
    uint16_t dailyBought = 0;
    uint16_t dailyProgress = 0; // of daily type 0
    bool pet = false; // a summoned pet in the first pet slot
};

// A logged-in player whose block carries the scene and the battle counters.
std::unique_ptr<CPlayer> MakeBattlePlayer(const SBlock& b)
{
    LoadBattleWorld();
    PlayerBlock block = HeroBlock(b.level).Scene(b.scene).MaxScene(b.maxScene).Vip(b.vip);
    // The pet needs a bag slot to lie in before it can be summoned: the bag is sized, the pet put
    // into slot 0, and slot 0 then named as the current pet.
    if (b.pet)
        block.Bag(PLAYER_INVENTORY_EQUIPMENT, 40)
            .Bag(PLAYER_INVENTORY_PET, 10)
            .Item(PLAYER_INVENTORY_PET, 0, MakeItem(ITEM_PET))
            .CurPet(0);
    // One record for each of the daily types 0 to 2, in that order. Bought runs and level are the
    // same in all three, but only type 0 gets the progress.
    for (int t = 0; t < 3; ++t) {
        PlayerDailyData daily {};
        daily.m_nBought = b.dailyBought;
        daily.m_nProgress = t == 0 ? b.dailyProgress : 0;
        daily.m_nLevel = b.level;
        block.DailyRun(daily);
    }
    return MakePlayer(block.BossChallenges(b.bossUsed));
}

// The tail of a battle result: the seed of the drops and the idle time.
CBufFile ResultTail(uint32_t seed, uint32_t idleMs)
{
    CBufFile tail;
    // The order is fixed: four bytes of seed first, then four bytes of milliseconds.
    tail.Write(seed);
    tail.Write(idleMs);
    return tail;
}

// Starts the battle the server would start next.
CBattle* Start(CPlayer& player, unsigned char type, unsigned short param0 = 0)
{
    // The three calls belong together: StartBattle takes its type and parameter from what was set
    // before it. Parameter 0 means the scene of a boss, the wave of a tower floor or the index of
    // a new-player battle. The returned pointer is not a reference, so a test that looks at the
    // battle after its result must take one first.
    player.SetNextBattleType(type);
    player.SetBattleParam(0, param0);
    player.StartBattle();
    return player.GetBattle();
}

// Hands in a result the way a client gets it. Because a reader is given, the drop seed and the
// battle time come from the tail, and a newly opened scene stays pending. Tests of the server's
// way pass nullptr to OnBattleResult themselves.
void ApplyResult(CPlayer& player, bool win, uint32_t seed, uint32_t idleMs = 1000)
{
    CBufFile tail = ResultTail(seed, idleMs);
    CBufReader reader(tail.GetBuffer(), tail.GetBufLen());
    player.OnBattleResult(player.GetBattle(), win, &reader);
}

unsigned short EnemyID(CBattle* battle, unsigned char slot)
{
    // An empty slot gives a null pointer, which the cast passes on, and a player's copy fails the
    // cast. Both come out as 0, which no enemy here uses as its id.
    auto* enemy = dynamic_cast<CEnemyCharacter*>(battle->GetCharacter(slot));
    return enemy != nullptr ? enemy->GetEnemyID() : 0;
}

unsigned short SceneID(CWorldScene* scene)
{
    return scene != nullptr ? scene->GetID() : 0;
}

// One step of the linear congruential generator, with unsigned overflow serving as the modulus of
// 2 to the 32nd. State 0 goes to 2531011 and state 1 to 2745024. It has to stay in step with
// SRand, or DrawsBetween finds nothing.
uint32_t Next(uint32_t state)
{
    return state * 214013u + 2531011u;
}

// Draws taken from `from` to reach `to`, -1 beyond a thousand.
int DrawsBetween(uint32_t from, uint32_t to)
{
    // Compares before stepping, so equal states give 0 draws. The last state compared is 999 steps
    // away.
    for (int n = 0; n < 1000; ++n, from = Next(from))
        if (from == to)
            return n;
    return -1;
}

int Count(const std::vector<std::string>& events, const std::string& what)
{
    return static_cast<int>(std::count(events.begin(), events.end(), what));
}

TEST(PlayerScenes, EnteringTakesOnlyAReachedSceneThatExists)
{
    struct SCase
    {
        const char* name;
        unsigned short id;
        unsigned short expected; // 0: the scene stays 2
    } cases[] = {
        { "reached", 3, 3 },
        { "the highest", 4, 4 },
        { "beyond the highest", 5, 0 },
        { "reached but missing", 0, 0 },
    };
    for (const auto& c : cases) {
        // The player stands in scene 2 and has reached 4. Scene 5 exists but lies beyond that,
        // while 0 is within the limit and does not exist, so the two refusals test separate
        // conditions.
        auto player = MakeBattlePlayer({ 2, 4 });
        CPlayerEventLog log(*player);
        player->EnterScene(c.id);
        const unsigned short now = c.expected != 0 ? c.expected : 2;
        EXPECT_EQ(SceneID(player->GetWorldScene()), now) << c.name;
        // Event "4" goes with an actual change of scene, so a refused request must not fire it.
        EXPECT_EQ(Count(log.m_Events, "4"), c.expected != 0 ? 1 : 0) << c.name;
    }
}

TEST(PlayerScenes, EnteringForgetsThePendingScene)
{
    auto player = MakeBattlePlayer({ 5, 5 });
    // Winning against boss 5 from scene 5 is the way to get a pending scene: the maximum rises to
    // 6, and scene 6 waits to be entered.
    Start(*player, 1, 5);
    ApplyResult(*player, true, 1);
    ASSERT_EQ(SceneID(player->GetNextWorldScene()), 6);
    player->EnterScene(CWorldScene::GetWorldSceneByID(6));
    EXPECT_EQ(SceneID(player->GetWorldScene()), 6);
    EXPECT_EQ(player->GetNextWorldScene(), nullptr);
}

TEST(PlayerScenes, ANewCharacterStartsInTheFirstScene)
{
    LoadBattleWorld();
    CPlayer player(nullptr);
    SPlayerCreateContext ctx {};
    ctx.m_nWorkID = 1;
    SetFixedText(ctx.m_szName, "Newbie");
    // This player comes from a creation context and not from a login block, so the starting scene
    // is chosen by Init itself.
    ASSERT_TRUE(player.Init(ctx));
    EXPECT_EQ(SceneID(player.GetWorldScene()), 1);
}

TEST(PlayerBattleResult, OnlyAFirstBossVictoryRaisesTheMaximumAndMayOpenTheNextScene)
{
    struct SCase
    {
        const char* name;
        uint16_t current, max, boss;
        bool win;
        uint16_t expectedMax, expectedNext;
    } cases[] = {
        { "first win in the current scene", 5, 5, 5, true, 6, 6 },
        { "first win, no scene after it", 6, 6, 6, true, 7, 0 },
        { "an older boss", 3, 5, 3, true, 5, 0 },
        { "first win away from the current scene", 2, 5, 5, true, 6, 0 },
        { "lost", 5, 5, 5, false, 5, 0 },
    };
    for (const auto& c : cases) {
        auto player = MakeBattlePlayer({ c.current, c.max });
        CBattle* battle = Start(*player, 1, c.boss);
        ASSERT_EQ(SceneID(battle->GetWorldScene()), c.boss) << c.name;
        ApplyResult(*player, c.win, 7);
        // The maximum rises only when the beaten boss is the one of the highest scene: with 5
        // reached, boss 5 gives 6 and boss 3 changes nothing. It may pass the last scene, as 6
        // becomes 7. A next scene is offered only if the player also stands in the boss's scene
        // and the following one exists.
        EXPECT_EQ(player->GetMaxWorldSceneID(), c.expectedMax) << c.name;
        EXPECT_EQ(SceneID(player->GetNextWorldScene()), c.expectedNext) << c.name;
        EXPECT_EQ(SceneID(player->GetWorldScene()), c.current) << c.name; // the client waits for the server
    }
}

TEST(PlayerBattleResult, AWonIdleBattleDropsWithTheResultsSeedAndLeavesTheGeneratorAsItWas)
{
    auto player = MakeBattlePlayer({ 1, 1 });
    CPlayerEventLog log(*player);
    SEnemyData* enemy = CEnemyCharacter::GetEnemyDataByID(IDLE_ENEMY);
    SDropPlayer who;
    // The drop is worked out for a particular player, so the prediction needs the same profession,
    // level and bonus as the real one.
    who.WorkID = player->GetWorkID();
    who.Level = player->GetLevel();
    const int32_t bonus = player->GetCharacter()->GetAttr(CHAR_ATTR_DROP_BONUS);

    const uint32_t seeds[] = { 11, 12345, 987654321 };
    for (uint32_t seed : seeds) {
        // What the enemy's drop gives from this seed.
        SRand reference = *SRand::Inst();
        // The prediction borrows the shared generator: its state is saved, replaced by the seed,
        // and put back afterwards, so that the battle below starts as if no prediction had been
        // made.
        SRand::Inst()->m_State = seed;
        std::vector<CReference<CProp>> expected;
        enemy->Drops.Drop(expected, &who, static_cast<unsigned int>(bonus));
        *SRand::Inst() = reference;
        // Ore is the enemy's only drop, so adding up the stacks gives the full amount, however
        // many props it arrives in.
        unsigned int expectedOre = 0;
        for (const auto& p : expected)
            expectedOre += p->GetStackCount();

        // The player lets go of the battle when the result arrives. This reference keeps it alive
        // for the checks that follow.
        CReference<CBattle> battle(Start(*player, 0));
        ASSERT_EQ(EnemyID(battle, 3), IDLE_ENEMY);
        ASSERT_TRUE(battle->IsRunning());
        // Taken after the start, because starting a battle draws from the shared generator too.
        // From here to the check, only the result could move it.
        const uint32_t before = SRand::Inst()->m_State;
        const unsigned int ore = player->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_ORE);
        const uint32_t money = player->GetMoney();
        // A copy, not a reference: the result changes the player's statistics in place, and the
        // old numbers are needed for comparison.
        const SBattleStat stat = player->GetBattleStat();
        log.m_Events.clear();

        ApplyResult(*player, true, seed, 4000);

        EXPECT_EQ(SRand::Inst()->m_State, before) << seed;
        EXPECT_FALSE(battle->IsRunning()) << seed;
        EXPECT_EQ(player->GetBattle(), nullptr) << seed;
        EXPECT_EQ(player->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_ORE) - ore, expectedOre) << seed;
        EXPECT_EQ(player->GetMoney() - money, IDLE_MONEY) << seed;
        const SBattleStat& now = player->GetBattleStat();
        EXPECT_EQ(now.m_nBattleCount, stat.m_nBattleCount + 1) << seed;
        EXPECT_EQ(now.m_nWinCount, stat.m_nWinCount + 1) << seed;
        EXPECT_EQ(now.m_nTime, stat.m_nTime + 4000) << seed;
        EXPECT_EQ(now.m_nMoney, stat.m_nMoney + IDLE_MONEY) << seed;
        EXPECT_EQ(now.m_nExp, stat.m_nExp + IDLE_EXP) << seed;
        EXPECT_EQ(player->GetLastBattleTime(), 4000u) << seed;
        ASSERT_FALSE(log.m_Events.empty());
        EXPECT_EQ(log.m_Events.back(), "3") << seed;
    }
}

TEST(PlayerBattleResult, ALostBattleGivesNothingButIsCounted)
{
    auto player = MakeBattlePlayer({ 1, 1 });
    Start(*player, 0);
    const uint32_t before = SRand::Inst()->m_State;
    ApplyResult(*player, false, 99, 2500);
    // No drop is rolled for a loss, so the seed in the tail must leave no trace in the shared
    // generator.
    EXPECT_EQ(SRand::Inst()->m_State, before);
    EXPECT_EQ(player->GetMoney(), 0u);
    EXPECT_EQ(player->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_ORE), 0);
    EXPECT_EQ(player->GetBattleStat().m_nBattleCount, 1u);
    EXPECT_EQ(player->GetBattleStat().m_nWinCount, 0u);
    EXPECT_EQ(player->GetBattleStat().m_nTime, 2500u);
}

TEST(PlayerBattleResult, AResultWithoutABattleChangesNothing)
{
    auto player = MakeBattlePlayer({ 1, 1 });
    CPlayerEventLog log(*player);
    CBufFile tail = ResultTail(1, 1);
    CBufReader reader(tail.GetBuffer(), tail.GetBufLen());
    // The tail is valid and the result says won, so the null battle alone must stop it, before
    // statistics or events are touched.
    player->OnBattleResult(nullptr, true, &reader);
    EXPECT_TRUE(log.m_Events.empty());
    EXPECT_EQ(player->GetBattleStat().m_nBattleCount, 0u);
}

TEST(PlayerBattleResult, TheDailyRunMovesOnWithAWinAndEndsWithALossOrItsLastEnemy)
{
    // The dungeon's enemies have no HP, so the server's start is won at once and has
    // moved the run on by one wave before the result comes in: from wave w the start
    // leaves w + 1, and the result moves on from there.
    struct SCase
    {
        const char* name;
        uint16_t wave;
        bool win;
        uint16_t expected;
    } cases[] = {
        { "won, more enemies", 0, true, 2 },
        { "won past the last enemy", 1, true, 0 },
        { "lost", 0, false, 0 },
    };
    for (const auto& c : cases) {
        SBlock b;
        b.dailyProgress = c.wave;
        auto player = MakeBattlePlayer(b);
        Start(*player, 2, 0);
        ASSERT_EQ(player->GetDailyBattleProgress(0), c.wave + 1) << c.name;
        // Three enemies, 2001 to 2003, give the waves 0 to 2. Starting from 0 leaves 1, and the
        // win makes it 2. Starting from 1 leaves 2, the last wave, so the win ends the run and the
        // progress returns to 0. A loss returns it to 0 from anywhere.
        ApplyResult(*player, c.win, 3);
        EXPECT_EQ(player->GetDailyBattleProgress(0), c.expected) << c.name;
    }
}

TEST(PlayerBattleResult, TheLastWaveOfATowerFloorPassesItAndGivesItsRewards)
{
    struct SCase
    {
        unsigned short wave;
        bool win;
        uint16_t floors;
    } cases[] = { { 1, true, 0 }, { 2, false, 0 }, { 2, true, 1 } };
    // A floor has the waves 0, 1 and 2. Winning wave 1 is too early and losing wave 2 is no pass,
    // so only the last case counts. The floor gives one token, which is why the same number serves
    // for floors and tokens.
    for (const auto& c : cases) {
        auto player = MakeBattlePlayer({ 1, 1 });
        Start(*player, 3, c.wave);
        ApplyResult(*player, c.win, 5);
        EXPECT_EQ(player->GetTiankongtaMaxLevel(), c.floors) << c.wave << c.win;
        EXPECT_EQ(player->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_TOWER_TOKEN), c.floors)
            << c.wave << c.win;
        const std::string notices = CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        // Comparing two truth values checks both directions: the notice must appear for the passed
        // floor and stay away otherwise.
        EXPECT_EQ(notices.find("Floor 1 passed") != std::string::npos, c.floors == 1) << notices;
    }
}

TEST(PlayerBattleResult, TheServersOwnResultTakesTheBattlesTimeAndEntersThePendingScene)
{
    auto player = MakeBattlePlayer({ 5, 5 });
    CReference<CBattle> battle(Start(*player, 1, 5));
    // Attached after the start, so the counts below cover only what the result fires.
    CPlayerEventLog log(*player);
    // Without a reader there is no tail to read: the time comes from the battle itself, and scene
    // 6 is entered within this call instead of being left pending.
    player->OnBattleResult(battle, true, nullptr);
    EXPECT_FALSE(battle->IsRunning());
    EXPECT_EQ(player->GetLastBattleTime(), battle->GetBattleTime());
    EXPECT_GT(player->GetLastBattleTime(), 0u);
    EXPECT_EQ(player->GetMaxWorldSceneID(), 6);
    EXPECT_EQ(SceneID(player->GetWorldScene()), 6);
    EXPECT_EQ(player->GetNextWorldScene(), nullptr);
    EXPECT_EQ(Count(log.m_Events, "4"), 1);
    EXPECT_EQ(log.m_Events.back(), "3");
    EXPECT_EQ(player->GetMoney(), BOSS_MONEY);
}

TEST(PlayerBossChallenge, ReplaysTheChallengeOrTheSweepWithItsCost)
{
    struct SCase
    {
        const char* name;
        uint16_t max, vip, used, keys, scene;
        bool ok;
        uint16_t usedAfter, keysAfter;
        uint32_t money; // the sweep's
    } cases[] = {
        { "beyond the highest scene", 3, 1, 0, 0, 4, false, 0, 0, 0 },
        { "no such scene", 50, 1, 0, 0, 40, false, 0, 0, 0 },
        { "tenth challenge, swept", 5, 1, 9, 0, 3, true, 10, 0, BOSS_MONEY },
        { "eleventh challenge pays a key", 5, 1, 10, 1, 3, true, 10, 0, BOSS_MONEY },
        { "eleventh challenge without a key", 5, 1, 10, 0, 3, false, 10, 0, 0 },
        { "without VIP the boss is fought", 5, 0, 3, 0, 3, true, 3, 0, 0 },
        { "the newest boss is fought", 5, 1, 3, 0, 5, true, 3, 0, 0 },
    };
    for (const auto& c : cases) {
        SBlock b;
        b.scene = 1;
        b.maxScene = c.max;
        b.vip = c.vip;
        b.bossUsed = c.used;
        auto player = MakeBattlePlayer(b);
        if (c.keys != 0)
            player->PickUpProp(MakeItem(BOSS_MATERIAL, c.keys), false);
        const uint32_t state = SRand::Inst()->m_State;
        // Ten challenges are free: with 9 used the count becomes 10, and with 10 used a key is
        // taken and the count stays. A VIP player facing an already beaten boss gets the money at
        // once. Otherwise a real battle is only prepared, so count and money do not move yet; the
        // count goes up when that battle starts.
        EXPECT_EQ(player->StartBossChallenge(c.scene), c.ok) << c.name;
        EXPECT_EQ(player->GetBossChallengeCount(), c.usedAfter) << c.name;
        EXPECT_EQ(player->GetPropCount(PLAYER_INVENTORY_GOODS, BOSS_MATERIAL), c.keysAfter) << c.name;
        EXPECT_EQ(player->GetMoney(), c.money) << c.name;
        // A refusal must come before any random draw, or a rejected request would shift later
        // drops.
        if (!c.ok) {
            EXPECT_EQ(SRand::Inst()->m_State, state) << c.name;
        }
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
    }
}

TEST(PlayerBattleStart, IdleAndBossBattlesTakeTheScenesEnemiesAndTheSharedGeneratorsState)
{
    struct SCase
    {
        unsigned char type;
        unsigned short param;
        unsigned short scene, enemy;
        int sharedDraws; // the discarded draw and the scene's
        uint16_t bossUsed;
        bool pet;
    } cases[] = {
        { 0, 0, 2, IDLE_ENEMY, 3, 0, false }, // count and one id
        { 0, 0, 2, IDLE_ENEMY, 3, 0, true },
        { 1, 1, 1, BOSS, 1, 1, true },
    };
    for (const auto& c : cases) {
        SBlock b;
        b.scene = 2;
        b.maxScene = 3;
        b.pet = c.pet;
        auto player = MakeBattlePlayer(b);
        ASSERT_EQ(player->GetCurPet() != nullptr, c.pet);
        // Any known value would do; it is the point from which the draws are counted.
        SRand::Inst()->m_State = 424242;
        CBattle* battle = Start(*player, c.type, c.param);
        const uint32_t seed = SRand::Inst()->m_State;
        // An idle battle takes three draws, the discarded one and the scene's count and id. A boss
        // is fixed by its scene, so only the discarded draw remains.
        EXPECT_EQ(DrawsBetween(424242, seed), c.sharedDraws);
        // The battle's own generator went on from that state.
        EXPECT_GE(DrawsBetween(seed, battle->GetRand().m_State), 0);
        EXPECT_EQ(battle->GetType(), c.type);
        EXPECT_EQ(battle->GetParam16(0), c.param);
        // The boss battle takes its scene from the parameter, 1, although the player stands in
        // scene 2. An idle battle uses the player's own scene.
        EXPECT_EQ(SceneID(battle->GetWorldScene()), c.scene);
        ASSERT_NE(battle->GetCharacter(0), nullptr);
        EXPECT_EQ(battle->GetCharacter(0)->GetType(), CPlayerCharacter::TYPE_PLAYER);
        EXPECT_NE(battle->GetCharacter(0), player->GetCharacter()); // a copy
        if (c.pet) {
            ASSERT_NE(battle->GetCharacter(1), nullptr);
            EXPECT_EQ(battle->GetCharacter(1)->GetType(), player->GetCurPet()->GetCharacter()->GetType());
            EXPECT_NE(battle->GetCharacter(1),
                static_cast<CCharacter*>(player->GetCurPet()->GetCharacter())); // a copy
            // The login set the pet to the player's level; the copy fights with that.
            EXPECT_EQ(battle->GetCharacter(1)->GetLevel(), player->GetLevel());
            for (int a = 0; a < CHAR_ATTR_COUNT; ++a)
                EXPECT_EQ(battle->GetCharacter(1)->GetAttr(static_cast<ECharAttribute>(a)),
                    player->GetPetCharacter()->GetAttr(static_cast<ECharAttribute>(a)))
                    << a;
        } else {
            EXPECT_EQ(battle->GetCharacter(1), nullptr);
        }
        // Slot 3 is the first place on the enemy's side, opposite the player in 0 and the pet in
        // 1. Slot 4 stays empty because the scene sends one enemy.
        EXPECT_EQ(EnemyID(battle, 3), c.enemy);
        EXPECT_EQ(battle->GetCharacter(4), nullptr);
        // A boss challenge is charged at the start of the battle, not at its result.
        EXPECT_EQ(player->GetBossChallengeCount(), c.bossUsed);
        // The chosen type holds for one battle, after which the player falls back to idle battles.
        EXPECT_EQ(player->GetNextBattleType(), 0);
    }
}

TEST(PlayerBattleStart, ADailyRunChargesOnceAndFightsItsEnemiesInTurn)
{
    SBlock b;
    b.level = 5;
    b.dailyBought = 1;
    auto player = MakeBattlePlayer(b);
    // This only prepares the run. The run advances with each StartBattle, because enemies without
    // HP lose at once, and no result is needed in between.
    ASSERT_TRUE(player->StartDailyBattle(0));
    EXPECT_EQ(player->GetNextBattleType(), 2);
    for (unsigned short enemy = DAILY_FIRST; enemy <= DAILY_LAST; ++enemy) {
        EXPECT_EQ(player->GetNextBattleType(), 2) << enemy;
        player->StartBattle();
        CBattle* battle = player->GetBattle();
        // A battle won at its start is still held by the player, so it can be examined here until
        // the next one replaces it.
        EXPECT_EQ(EnemyID(battle, 3), enemy);
        EXPECT_EQ(battle->GetCharacter(0)->GetType(), CPlayerCharacter::TYPE_PLAYER);
        EXPECT_EQ(battle->GetWinCamp(), 0);
    }
    EXPECT_EQ(player->GetDailyBattleProgress(0), 0);
    EXPECT_EQ(player->GetNextBattleType(), 0);
    EXPECT_EQ(player->GetDailyBattleLevel(0), 5);
    // A bought run is spent ahead of the free ones, so the used count stays at 0.
    EXPECT_EQ(player->GetDailyBattleBought(0), 0); // the bought run paid
    EXPECT_EQ(player->GetDailyBattleUsed(0), 0);
}

TEST(PlayerBattleStart, ADailyRunBeyondTheFreeOnesNeedsItsTicket)
{
    auto player = MakeBattlePlayer({});
    const uint16_t free = player->GetMaxDailyBattleCount(0);
    // Use up the free runs.
    for (uint16_t i = 0; i < free; ++i) {
        ASSERT_TRUE(player->StartDailyBattle(0));
        // Each battle is won at once, so the type leaves 2 after the third enemy and the loop
        // ends.
        while (player->GetNextBattleType() == 2)
            player->StartBattle();
    }
    EXPECT_EQ(player->GetDailyBattleUsed(0), free);
    EXPECT_FALSE(player->StartDailyBattle(0));
    // Daily types go from 0 to 2, so 3 has no dungeon behind it.
    EXPECT_FALSE(player->StartDailyBattle(3));
    const unsigned short ticket = CFormula::Inst().GetDailyBattleDataByType(0)->Material;
    // The ticket's number comes from the sample rules, which may already have a template for it; a
    // second one must not be added.
    if (CPropTemplate::GetTemplateByID(ticket) == nullptr)
        AddMaterial(ticket, "Daily Ticket");
    player->PickUpProp(MakeItem(ticket), false);
    ASSERT_TRUE(player->StartDailyBattle(0));
    // The ticket is taken when the run is prepared, before its first battle starts.
    EXPECT_EQ(player->GetPropCount(PLAYER_INVENTORY_GOODS, ticket), 0);
    player->StartBattle();
    EXPECT_EQ(player->GetDailyBattleUsed(0), free); // the ticket's run is not a free one
}

TEST(PlayerBattleStart, ATowerFloorFightsItsWavesInTurn)
{
    auto player = MakeBattlePlayer({});
    ASSERT_TRUE(player->StartTiankongtaBattle());
    const unsigned short expected[] = { TOWER_ENEMY, 0, 0 };
    for (unsigned short wave = 0; wave < 3; ++wave) {
        EXPECT_EQ(player->GetNextBattleType(), 3) << wave;
        // The parameter doubles as the wave counter: each start uses it and moves it on, 0, 1, 2,
        // and after the last wave it returns to 0 together with the type.
        EXPECT_EQ(player->GetBattleParam(0), wave);
        player->StartBattle();
        EXPECT_EQ(player->GetBattle()->GetParam16(0), wave);
        // Waves without enemies still count as battles and are won at once; the empty slot then
        // reads as 0.
        EXPECT_EQ(EnemyID(player->GetBattle(), 3), expected[wave]) << wave;
    }
    EXPECT_EQ(player->GetNextBattleType(), 0);
    EXPECT_EQ(player->GetBattleParam(0), 0);
}

TEST(PlayerBattleStart, NewPlayerBattlesFollowTheTableWithoutAPetOrScene)
{
    auto player = MakeBattlePlayer({ 1, 1 });
    for (unsigned short n = 0; n < 2; ++n) {
        CBattle* battle = Start(*player, 5, n);
        EXPECT_EQ(EnemyID(battle, 3), NEW_PLAYER_FIRST + n);
        EXPECT_EQ(battle->GetWorldScene(), nullptr);
        // Unlike the other kinds, the type stays at 5 after a start, and the parameter already
        // points to the following battle.
        EXPECT_EQ(player->GetNextBattleType(), 5);
        EXPECT_EQ(player->GetBattleParam(0), n + 1);
    }
}

TEST(PlayerBattleStart, AnArenaChallengeFightsTheOpponentsCopyAndBothRecordTheResult)
{
    auto player = MakeBattlePlayer({ 1, 1 });
    // The challenge is given a plain pointer, so the rival has to live until the result has been
    // recorded on both sides.
    auto rival = MakePlayer(HeroBlock(7).Id(777).Name("Rival"));
    player->PickUpProp(MakeItem(PVP_MATERIAL), false);

    ASSERT_TRUE(player->StartOfflinePvP(rival.get(), true));
    EXPECT_EQ(player->GetPropCount(PLAYER_INVENTORY_GOODS, PVP_MATERIAL), 0);
    EXPECT_EQ(player->GetNextBattleType(), 4);
    player->StartBattle();
    CReference<CBattle> battle(player->GetBattle());
    EXPECT_EQ(battle->GetCharacter(0)->GetType(), CPlayerCharacter::TYPE_PLAYER);
    ASSERT_NE(battle->GetCharacter(3), nullptr);
    EXPECT_EQ(battle->GetCharacter(3)->GetType(), CPlayerCharacter::TYPE_PVP_TARGET);
    EXPECT_EQ(battle->GetCharacter(3)->GetLevel(), 7);
    EXPECT_EQ(player->GetOfflinePvPChallengeCount(), 0); // paid with the ticket
    // The refused attempt must not disturb the challenge under way: the result below still finds
    // the rival.
    EXPECT_FALSE(player->StartOfflinePvP(rival.get(), true)); // no ticket left

    player->OnBattleResult(battle, true, nullptr);
    EXPECT_FALSE(battle->IsRunning());
    EXPECT_EQ(player->GetBattle(), nullptr);
    const SOfflinePvPRecord& mine = player->GetOfflinePvPRecord()[0];
    EXPECT_EQ(mine.m_nPlayerID, 777u);
    EXPECT_EQ(GetFixedText(mine.m_szName), "Rival");
    EXPECT_EQ(mine.m_nLevel, 7);
    EXPECT_EQ(mine.m_nChallenger, 1);
    EXPECT_EQ(mine.m_nWin, 1);
    EXPECT_EQ(player->GetMoney(), 1000u);
    // The rival's record mirrors the player's: not the challenger, not the winner, and no money
    // for it.
    const SOfflinePvPRecord& theirs = rival->GetOfflinePvPRecord()[0];
    EXPECT_EQ(theirs.m_nPlayerID, player->GetPlayerID());
    EXPECT_EQ(theirs.m_nChallenger, 0);
    EXPECT_EQ(theirs.m_nWin, 0);
    EXPECT_EQ(rival->GetMoney(), 0u);

    // The opponent is forgotten: a second result changes nothing.
    Start(*player, 4);
    player->OnBattleResult(player->GetBattle(), true, nullptr);
    EXPECT_EQ(player->GetMoney(), 1000u);
}

TEST(PlayerBattleLifetime, ARunningBattleIsEndedBeforeThePlayerLetsItGo)
{
    struct SCase
    {
        const char* name;
        // Plain function pointers are enough because the lambdas capture nothing. The owner is
        // passed by reference so that one case can destroy the player.
        void (*letGo)(std::unique_ptr<CPlayer>&);
    } cases[] = {
        { "disconnect", [](std::unique_ptr<CPlayer>& p) { p->OnDisconnect(); } },
        { "destroyed", [](std::unique_ptr<CPlayer>& p) { p.reset(); } },
        { "arena result",
            [](std::unique_ptr<CPlayer>& p) {
                SOfflinePvPRecord r {};
                r.m_nChallenger = 1;
                p->OnOfflinePvPResult(r);
            } },
        { "next battle", [](std::unique_ptr<CPlayer>& p) { Start(*p, 0); } },
    };
    for (const auto& c : cases) {
        auto player = MakeBattlePlayer({ 1, 1 });
        // Holding a reference separates ending the battle from freeing it: the battle survives
        // each case and can be asked whether it was really ended.
        CReference<CBattle> battle(Start(*player, 0));
        ASSERT_TRUE(battle->IsRunning()) << c.name;
        // Clears earlier lines, so that the count below concerns only this case.
        CLogger::Inst().Clear();
        EXPECT_NO_THROW(c.letGo(player)) << c.name;
        EXPECT_FALSE(battle->IsRunning()) << c.name;
        EXPECT_NE(battle->GetWinCamp(), CBattle::WINNER_UNDECIDED) << c.name;
        // The case that destroys the player leaves the pointer empty.
        if (player) {
            EXPECT_NE(player->GetBattle(), battle.GetPtr()) << c.name;
        }
        const auto lines = CLogger::Inst().Lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Battle Not Finished"), 0) << c.name;
    }
}

TEST(PlayerBattleLifetime, APlayerHoldingTheOnlyReferenceEndsItsBattleOnDestruction)
{
    auto player = MakeBattlePlayer({ 1, 1 });
    Start(*player, 0);
    CLogger::Inst().Clear();
    player.reset(); // the battle goes with it; the sanitizer checks nothing is left
    const auto lines = CLogger::Inst().Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Battle Not Finished"), 0);
}

TEST(PlayerDataBlockScene, TheCurrentSceneTravelsWithTheBlock)
{
    struct SCase
    {
        uint16_t written, max;
        uint16_t read; // 0: none
    } cases[] = { { 3, 5, 3 }, { 0, 5, 0 }, { 40, 50, 0 } };
    // Scene 40 lies below the maximum of 50 but does not exist, so it is read as none and written
    // back as 0. The maximum itself is kept as it was, even without such a scene.
    for (const auto& c : cases) {
        auto player = MakeBattlePlayer({ c.written, c.max });
        EXPECT_EQ(SceneID(player->GetWorldScene()), c.read) << c.written;
        CBufFile out;
        player->PackData(out, true);
        SPlayerPackData d;
        ASSERT_GE(out.GetBufLen(), sizeof(d));
        // The size is checked first, since the copy reads a whole header from the start of the
        // block.
        std::memcpy(&d, out.GetBuffer(), sizeof(d));
        EXPECT_EQ(d.m_nWorldSceneID, c.read) << c.written;
        EXPECT_EQ(d.m_nMaxWorldSceneID, c.max) << c.written;
        auto again = MakePlayerFromBlock(out);
        EXPECT_EQ(SceneID(again->GetWorldScene()), c.read) << c.written;
    }
}

TEST(PlayerShopBlock, TheStoreSectionIsWrittenAsItIsRead)
{
    LoadBattleWorld();
    CBufFile in;
    in.Write(MARKER);
    in.Write<uint8_t>(1);
    PlayerTimesLimit limit {};
    limit.m_nCount = 2;
    limit.m_nBuyCount = 1;
    limit.m_nTime = GetLocalTime();
    in.Write(limit);
    in.Write<uint8_t>(1);
    in.Write<int64_t>(123456789);
    in.Write<uint16_t>(7);
    // Each of the three lists is a length byte followed by that many offers. The empty one in the
    // middle shows that its length byte is kept and the next list stays in place.
    const uint8_t counts[] = { 1, 0, 2 };
    for (uint8_t n : counts) {
        in.Write(n);
        for (uint8_t i = 0; i < n; ++i) {
            Commodity offer {};
            offer.m_nTemplateID = 100u + i;
            offer.m_nPrice = 50u * (i + 1);
            offer.m_fSaleFactor = 0.8f;
            in.Write(offer);
        }
    }
    auto player = MakePlayer();
    CBufReader reader(in.GetBuffer(), in.GetBufLen());
    player->UnpackShopData(reader);
    ASSERT_NE(player->GetStoreData(), nullptr);
    CBufFile out;
    player->PackShopData(out);
    // The lengths must agree before the bytes are compared, because the comparison reads the
    // input's length from both buffers.
    ASSERT_EQ(out.GetBufLen(), in.GetBufLen());
    EXPECT_EQ(std::memcmp(out.GetBuffer(), in.GetBuffer(), in.GetBufLen()), 0);
}

TEST(PlayerShopBlock, APlayerWithoutAStoreWritesEmptyLists)
{
    auto player = MakePlayer();
    CBufFile out;
    player->PackShopData(out);
    CBufReader reader(out.GetBuffer(), out.GetBufLen());
    EXPECT_EQ(reader.Read<uint16_t>(), MARKER);
    EXPECT_EQ(reader.Read<uint8_t>(), 1);
    PlayerTimesLimit limit {};
    reader.Read(limit);
    EXPECT_EQ(limit.m_nCount, 0);
    EXPECT_EQ(limit.m_nTime, 0u);
    // These three values are skipped without a check, but have to be read with their exact sizes
    // to reach the lists.
    reader.Read<uint8_t>();
    reader.Read<int64_t>();
    reader.Read<uint16_t>();
    for (int list = 0; list < 3; ++list)
        EXPECT_EQ(reader.Read<uint8_t>(), 0) << list;
    // Nothing may follow the three empty lists, which also proves that the sizes read above match
    // those written.
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
}

TEST(PlayerGuildEntry, AMemberEntryCarriesTheSummaryAndTheContribution)
{
    PlayerBlock block = HeroBlock(12).Vip(3);
    block.Record().m_nContribution = 450;
    block.Record().m_nZhanli = 1; // stale: the entry computes its own
    auto player = MakePlayer(block);
    ConsortiaPlayerData entry;
    player->ToConsortiaPlayerData(entry);
    EXPECT_EQ(entry.m_Info.m_nPlayerID, block.Record().m_nPlayerID);
    EXPECT_EQ(entry.m_Info.m_nWorkID, 1);
    EXPECT_EQ(entry.m_Info.m_strName, "Hero");
    EXPECT_EQ(entry.m_Info.m_nLevel, 12);
    EXPECT_EQ(entry.m_Info.m_nVIPLevel, 3);
    EXPECT_EQ(entry.m_Info.m_nZhanli, player->GetZhanli());
    // The line before would also hold if both sides returned the stored 1; this one rules that
    // out.
    EXPECT_NE(entry.m_Info.m_nZhanli, 1u);
    EXPECT_EQ(entry.m_nContribution, 450u);
}

} // namespace
