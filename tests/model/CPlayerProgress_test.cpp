/*
 * Checks how a player builds its fighter for battle, counts and buys daily attempts, hands out
 * rewards and records arena results. Most tests prepare a PlayerBlock, load it through MakePlayer
 * or MakePlayerWith, act on the player and compare getters, logs or events. Two counters have no
 * getter, so they are read by packing the player again and walking the bytes. The game object and
 * its logs are shared between tests, which is why log text is taken out close to the call that
 * wrote it.
 */
#include "battle/CSkill.h"
#include "model/PlayerDailyData.h"
#include "model/PlayerTimesLimit.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stands between sections of the packed block; finding it where expected confirms that the skips
// before it were the right size.
constexpr uint16_t MARKER = 0xffff;

// Action ids of a fighter's skill list, head first.
std::vector<unsigned short> SkillActions(CCharacter* fighter)
{
    std::vector<unsigned short> out;
    for (CSkill* s = fighter->GetFirstSkill(); s != nullptr; s = s->NextSkill())
        out.push_back(s->GetActionID());
    return out;
}

// The defaults describe a player who has used nothing, with the daily progress at 1. A test sets
// just the counters it cares about, and the daily values are shared by all three daily runs.
struct SCounters
{
    uint16_t dailyUsed = 0;
    uint16_t dailyBought = 0;
    uint16_t dailyProgress = 1;
    uint16_t dailyLevel = 0;
    uint16_t bossUsed = 0;
    uint16_t bossBought = 0;
    uint16_t fastUsed = 0;
    uint16_t fastBought = 0;
    uint8_t pvpRefreshes = 0;
    uint8_t pvpUsed = 0;
    uint8_t pvpThird = 0;
    uint16_t towerPassed = 0;
    uint16_t towerSweeps = 0;
    int32_t worships = 0;
};

// A player whose block carries its daily counters.
std::unique_ptr<CPlayer> MakePlayerWith(PlayerBlock block, const SCounters& c)
{
    block.PvP(c.pvpRefreshes, c.pvpUsed, c.pvpThird)
        .BossChallenges(c.bossUsed, c.bossBought)
        .FastBattles(c.fastUsed, c.fastBought)
        .Tower(c.towerPassed, c.towerSweeps)
        .Chongbai(c.worships);
    // One record is appended per daily run. The count must stay in step with the three records
    // that ReadUnshown skips.
    for (int t = 0; t < 3; ++t) {
        PlayerDailyData daily {};
        daily.m_nUsed = c.dailyUsed;
        daily.m_nBought = c.dailyBought;
        daily.m_nProgress = c.dailyProgress;
        daily.m_nLevel = c.dailyLevel;
        block.DailyRun(daily);
    }
    return MakePlayer(block);
}

// The two counters the player shows nowhere, read back from its own block.
struct SUnshown
{
    uint16_t FastBattleBought = 0;
    uint8_t ArenaThird = 0;
};

// Packs the player and walks the result front to back. The reads depend on the exact order and
// size of the packed fields, so a field added ahead of either counter needs a matching skip here.
SUnshown ReadUnshown(CPlayer& player)
{
    CBufFile out;
    player.PackData(out, false);
    CBufReader in(out.GetBuffer(), out.GetBufLen());
    in.Read(nullptr, sizeof(SPlayerPackData) + 2);
    // The inner read runs first and yields a two-byte length, then the outer one skips that many
    // bytes. A length of 40 therefore moves the reader 42 bytes in total.
    in.Read(nullptr, in.Read<uint16_t>()); // inventories
    in.Read<uint16_t>(); // pet
    in.Read(nullptr, in.Read<uint16_t>()); // equipment
    in.Read<uint8_t>(); // no statistics
    SUnshown s;
    // These two bytes precede the third arena counter and have to be consumed to reach it; the
    // values they hold are available through getters.
    in.Read<uint8_t>();
    in.Read<uint8_t>();
    s.ArenaThird = in.Read<uint8_t>();
    in.Read(nullptr, 2 + 1 + 3 * sizeof(PlayerDailyData)); // marker, daily runs
    in.Read(nullptr, 2 + sizeof(PlayerTimesLimit)); // marker, boss challenges
    // A wrong skip above shows up here as a failed check, instead of just as a strange counter
    // value.
    EXPECT_EQ(in.Read<uint16_t>(), MARKER);
    s.FastBattleBought = in.Read<PlayerTimesLimit>().m_nBuyCount;
    return s;
}

class PlayerFighterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Player = MakePlayer(40);
        m_Basic = m_Player->GetAttackSkill()->GetActionID();
    }
    unsigned short Action(unsigned char index) { return m_Player->GetSkill(index)->GetActionID(); }

    std::unique_ptr<CPlayer> m_Player;
    unsigned short m_Basic = 0;
};

TEST_F(PlayerFighterTest, NoSkillsMeansExactlyTwoBasicAttacks)
{
    CReference<CCharacter> fighter(m_Player->CreateCharacterForBattle(false, 2));
    // The basic attack is listed twice even when no page holds a skill, and it also remains the
    // fighter's attack skill.
    EXPECT_EQ(SkillActions(fighter), std::vector<unsigned short>({ m_Basic, m_Basic }));
    EXPECT_EQ(fighter->GetAttackSkill()->GetActionID(), m_Basic);
    EXPECT_EQ(fighter->GetType(), 1);
}

TEST_F(PlayerFighterTest, PageSkillsAreAddedFromSlotThreeDown)
{
    // Position is the slot and the value is a skill index, so this fills the four slots of page 2
    // with skills 0 to 3.
    const unsigned char pick[4] = { 0, 1, 2, 3 };
    m_Player->SelectSkill(2, pick);
    CReference<CCharacter> fighter(m_Player->CreateCharacterForBattle(false, 2));
    // Each is added at the head, so slot 0, added last, leads the list.
    EXPECT_EQ(SkillActions(fighter),
        std::vector<unsigned short>({ Action(0), Action(1), Action(2), Action(3), m_Basic, m_Basic }));
    EXPECT_EQ(fighter->GetAttackSkill()->GetActionID(), m_Basic);
}

TEST_F(PlayerFighterTest, AnEmptyArenaPageFallsBackToPageTwo)
{
    // An entry of 200 adds no skill. The other slots keep their order, so this page gives skills 4
    // and 5 followed by the two basic attacks.
    const unsigned char page2[4] = { 4, 5, 200, 200 };
    m_Player->SelectSkill(2, page2);
    // The second argument chooses the page. Page 0 was never filled, so the skills of page 2 are
    // used.
    CReference<CCharacter> attack(m_Player->CreateCharacterForBattle(false, 0));
    EXPECT_EQ(SkillActions(attack), std::vector<unsigned short>({ Action(4), Action(5), m_Basic, m_Basic }));

    const unsigned char page1[4] = { 200, 200, 7, 200 };
    m_Player->SelectSkill(1, page1);
    // One filled slot is enough to prevent the fallback: page 1 gives skill 7 alone, and skills 4
    // and 5 of page 2 are not mixed in.
    CReference<CCharacter> defence(m_Player->CreateCharacterForBattle(true, 1));
    EXPECT_EQ(SkillActions(defence), std::vector<unsigned short>({ Action(7), m_Basic, m_Basic }));
    // The fighter's type follows the first argument: 4 here with true, against 1 for the fighter
    // built with false above.
    EXPECT_EQ(defence->GetType(), 4);
}

TEST_F(PlayerFighterTest, TheArenaCopyCarriesTheFightersAttributes)
{
    // Changes the player's own fighter after loading, so a copy built afresh from the level and
    // profession, without this bonus, would fail the comparison.
    m_Player->GetCharacter()->ModifyAttr(CHAR_ATTR_DODGE, 33, ATTR_MODIFY_FLAT);
    CReference<CCharacter> copy(m_Player->CreateCharacterForBattle(true, 1));
    for (int a = 0; a < CHAR_ATTR_COUNT; ++a) {
        auto attr = static_cast<ECharAttribute>(a);
        EXPECT_EQ(copy->GetAttr(attr), m_Player->GetCharacter()->GetAttr(attr)) << a;
    }
    // The copy points back to the same player object, not to a duplicate of it.
    EXPECT_EQ(static_cast<CPlayerCharacter*>(copy.GetPtr())->GetPlayer(), m_Player.get());
}

// Levels 40 and 3 share one icon, while changing the profession at level 40 changes it.
TEST_F(PlayerFighterTest, IconNameDependsOnlyOnTheProfession)
{
    // The icon column of the sample profession table.
    EXPECT_STREQ(m_Player->GetCharacter()->GetIconName(), "fighter/work1");
    EXPECT_STREQ(MakePlayer(3)->GetCharacter()->GetIconName(), "fighter/work1");
    PlayerBlock priest = HeroBlock(40);
    priest.Record().m_nWorkID = 2;
    EXPECT_STREQ(MakePlayer(priest)->GetCharacter()->GetIconName(), "fighter/work2");
}

// Purchases are not all treated alike: the 12 boss challenges bought drop to 0 with the new day,
// while the 5 of the fast-battle counter and the 17 daily runs bought stay.
TEST(PlayerDaily, ANewDayClearsTheDailyCountersButKeepsPurchases)
{
    // Distinct values everywhere, so a counter cleared or kept in another's place shows.
    PlayerBlock d = HeroBlock(5);
    d.Record().m_nPetAdvanceCount = 6;
    SCounters c;
    c.fastUsed = 4;
    c.fastBought = 5;
    c.worships = 7;
    c.pvpUsed = 8;
    c.pvpRefreshes = 9;
    c.pvpThird = 10;
    c.bossUsed = 11;
    c.bossBought = 12;
    c.towerPassed = 3;
    c.towerSweeps = 13;
    c.dailyUsed = 14;
    c.dailyProgress = 15;
    c.dailyBought = 17;
    c.dailyLevel = 20;
    auto player = MakePlayerWith(d, c);
    // Holds a reader rather than a value, so the same row can be evaluated both before and after
    // the date change.
    struct SCounter
    {
        const char* name;
        std::function<int(CPlayer&)> read;
        int loaded;
        int afterNewDay;
    };
    std::vector<SCounter> counters = {
        { "fast battles", [](CPlayer& p) { return p.GetFastBattleCount(); }, 4, 0 },
        { "second fast-battle counter", [](CPlayer& p) { return ReadUnshown(p).FastBattleBought; }, 5, 5 },
        { "pet advances", [](CPlayer& p) { return p.GetPetAdvanceCount(); }, 6, 0 },
        { "worships", [](CPlayer& p) { return p.GetChongbaiCount(); }, 7, 0 },
        { "arena challenges", [](CPlayer& p) { return p.GetOfflinePvPChallengeCount(); }, 8, 0 },
        { "arena refreshes", [](CPlayer& p) { return p.GetPvPRefreshCount(); }, 9, 0 },
        { "third arena counter", [](CPlayer& p) { return ReadUnshown(p).ArenaThird; }, 10, 10 },
        { "boss challenges", [](CPlayer& p) { return p.GetBossChallengeCount(); }, 11, 0 },
        { "boss challenges bought", [](CPlayer& p) { return p.GetBossChallengeBuyCount(); }, 12, 0 },
        { "sky-tower sweeps", [](CPlayer& p) { return p.GetTiankongtaSaodangCount(); }, 13, 0 },
    };
    for (unsigned char t = 0; t < 3; ++t) {
        // The index is captured by value because the reader runs after this loop has ended, when a
        // reference to it would dangle.
        counters.push_back({ "daily runs used", [t](CPlayer& p) { return p.GetDailyBattleUsed(t); }, 14, 0 });
        counters.push_back({ "daily wave", [t](CPlayer& p) { return p.GetDailyBattleProgress(t); }, 15, 0 });
        counters.push_back(
            { "daily runs bought", [t](CPlayer& p) { return p.GetDailyBattleBought(t); }, 17, 17 });
        counters.push_back(
            { "daily run level", [t](CPlayer& p) { return p.GetDailyBattleLevel(t); }, 20, 20 });
    }
    for (const SCounter& counter : counters)
        EXPECT_EQ(counter.read(*player), counter.loaded) << counter.name << " as loaded";
    // Two free runs plus 17 bought minus 14 used leaves 5.
    EXPECT_EQ(player->GetCurDailyBattleCount(0), 2 + 17 - 14);
    player->OnDateChange();
    for (const SCounter& counter : counters)
        EXPECT_EQ(counter.read(*player), counter.afterNewDay) << counter.name << " after the new day";
    // The free runs of VIP 0 plus the runs bought on earlier days.
    EXPECT_EQ(player->GetMaxDailyBattleCount(0), 2);
    EXPECT_EQ(player->GetCurDailyBattleCount(0), 2 + 17);
    // An index beyond the three daily runs gives 0.
    EXPECT_EQ(player->GetCurDailyBattleCount(9), 0);
}

TEST(PlayerDaily, BossChallengePurchaseIsRefusedWithItsReason)
{
    struct SCase
    {
        const char* name;
        uint16_t vip, used, bought;
        int diamonds;
        const char* notice; // null: allowed
    };
    // Each refused row fails one condition and meets the others, so the notice shows which check
    // stopped it. With VIP 1 a single purchase uses up the limit, and the price is 50: 49 diamonds
    // are refused and exactly 50 are accepted.
    const SCase cases[] = {
        { "nothing_used", 1, 0, 0, 100, "Nothing to buy\n" },
        { "vip_limit", 1, 3, 1, 100, "No purchases left\n" },
        { "no_diamonds", 1, 3, 0, 49, "Not enough diamonds\n" },
        { "allowed", 1, 3, 0, 50, nullptr },
    };
    for (const auto& c : cases) {
        PlayerBlock d = HeroBlock(5);
        d.Record().m_nVIPLevel = c.vip;
        d.Record().m_nDiamond = static_cast<uint32_t>(c.diamonds);
        SCounters counters;
        counters.bossUsed = c.used;
        counters.bossBought = c.bought;
        auto player = MakePlayerWith(d, counters);
        EXPECT_EQ(player->CheckBuyBossChallenge(), c.notice == nullptr) << c.name;
        EXPECT_EQ(CGame::Inst()->TakeLog(CHANNEL_NOTICE), c.notice ? c.notice : "") << c.name;
        player->BuyBossChallenge();
        // Discards whatever the purchase logged, so the next row compares its own notice alone.
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        // A purchase takes one off the used count instead of raising a maximum: 3 used becomes 2.
        // A refused one changes neither the count nor the diamonds.
        EXPECT_EQ(player->GetBossChallengeCount(), c.notice ? c.used : c.used - 1) << c.name;
        EXPECT_EQ(player->GetDiamond(), c.notice ? static_cast<uint32_t>(c.diamonds) : 0u) << c.name;
        // The mode must be off again after a refusal as well as after a purchase.
        EXPECT_FALSE(player->IsPropOperationMode());
    }
}

TEST(PlayerDaily, ArenaAndDailyPurchasesCostThirtyDiamonds)
{
    PlayerBlock d = HeroBlock(5);
    // Enough for exactly two purchases at 30. The refused second arena purchase must cost nothing,
    // or the daily one after it could not be paid.
    d.Record().m_nDiamond = 60;
    SCounters c;
    c.pvpUsed = 1;
    c.dailyBought = 1;
    auto player = MakePlayerWith(d, c);
    EXPECT_TRUE(player->BuyPvPChallengCount());
    EXPECT_FALSE(player->BuyPvPChallengCount()); // none used any more
    EXPECT_TRUE(player->BuyDailyBattleCount());
    // A single purchase raises the count of more than one daily run: the first and the last both
    // go from 1 to 2.
    EXPECT_EQ(player->GetDailyBattleBought(0), 2);
    EXPECT_EQ(player->GetDailyBattleBought(2), 2);
    EXPECT_FALSE(player->BuyDailyBattleCount()); // 0 diamonds left
    EXPECT_EQ(player->GetDiamond(), 0u);
}

// The second argument selects the kind of condition and the first the value it is checked against.
// Money serves as a running total: 15000 for day 3, then 10000 for level 10 and 10000 for VIP 1,
// while refused calls leave it unchanged.
TEST(PlayerDaily, WelfareChecksItsConditionBeforeGiving)
{
    PlayerBlock d = HeroBlock(12);
    d.Record().m_nContinuousDays = 2;
    d.Record().m_nVIPLevel = 1;
    auto player = MakePlayer(d);
    player->ReceiveWelfare(2, 1); // login day 2, but the next day is 3
    EXPECT_EQ(player->GetMoney(), 0u);
    player->ReceiveWelfare(3, 1);
    EXPECT_EQ(player->GetMoney(), 15000u);
    player->ReceiveWelfare(20, 3); // level 20 not reached
    player->ReceiveWelfare(10, 3);
    EXPECT_EQ(player->GetMoney(), 25000u);
    player->ReceiveWelfare(2, 4); // not the VIP level
    player->ReceiveWelfare(1, 5); // no activity data: the day is unknown
    EXPECT_EQ(player->GetMoney(), 25000u);
    player->ReceiveWelfare(1, 4);
    EXPECT_EQ(player->GetMoney(), 35000u);
    EXPECT_FALSE(player->IsPropOperationMode());
}

TEST(PlayerDaily, AWelfareMoneyRewardIsOneMoneyEvent)
{
    PlayerBlock d = HeroBlock(5);
    auto player = MakePlayer(d);
    // Attached after loading, so the list holds only what the welfare call raises. Comparing the
    // whole list also catches a second money event.
    CPlayerEventLog log(*player);
    player->ReceiveWelfare(1, 1); // 5000 money and one token
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ "11:5000", "5:0/1" }));
}

TEST(PlayerDaily, TheFixedGiftIsPickedUp)
{
    auto player = MakePlayer();
    player->ReceiveWelfare(0, 0);
    EXPECT_EQ(player->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_GIFT), 1);
}

TEST(PlayerDaily, ALimitedPurchaseMayUseEveryDiamond)
{
    PlayerBlock d = HeroBlock(5);
    // One short of the 88 that the purchase takes. The first attempt is refused and keeps all 87;
    // after one more diamond the balance matches the price exactly and falls to 0.
    d.Record().m_nDiamond = 87;
    auto player = MakePlayer(d);
    player->ReceiveWelfare(88, 6);
    EXPECT_EQ(player->GetDiamond(), 87u);
    player->ModifyDiamond(1);
    player->ReceiveWelfare(88, 6);
    EXPECT_EQ(player->GetDiamond(), 0u);
}

TEST(PlayerDaily, TheSkyTowerSweepGivesEveryPassedFloorOncePerDay)
{
    SCounters c;
    c.towerPassed = 3;
    auto player = MakePlayerWith(HeroBlock(5), c);
    CPlayerEventLog log(*player);
    player->StartTiankongtaFastBattle();
    EXPECT_EQ(player->GetTiankongtaSaodangCount(), 1);
    // One token per floor, gathered into one stack before it is picked up.
    EXPECT_EQ(player->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_TOWER_TOKEN), 3);
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ "5:0/1" }));
    EXPECT_FALSE(player->IsPropOperationMode());
    // The second sweep on the same day adds nothing, so the tokens stay at 3 until the date change
    // resets the count.
    player->StartTiankongtaFastBattle();
    EXPECT_EQ(player->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_TOWER_TOKEN), 3);
    player->OnDateChange();
    EXPECT_EQ(player->GetTiankongtaSaodangCount(), 0);

    // With no floor passed the sweep is refused without being counted.
    auto beginner = MakePlayerWith(HeroBlock(5), SCounters {});
    beginner->StartTiankongtaFastBattle(); // no floor passed yet
    EXPECT_EQ(beginner->GetTiankongtaSaodangCount(), 0);
}

TEST(PlayerDaily, ResearchTimeGrowsWithTheGems)
{
    struct SCase
    {
        unsigned short gems[5];
        unsigned short levels[5];
        bool flag;
        uint64_t hours;
    };
    // A level counts only where its slot has a gem: five levels of 9 without gems stay at the base
    // of 90 hours, while one gem of level 2 brings it to 110. The last row multiplies the largest
    // 16-bit level by 10, which no longer fits in 16 bits.
    const SCase cases[] = {
        { { 0, 0, 0, 0, 0 }, { 9, 9, 9, 9, 9 }, false, 90 },
        { { 1, 1, 1, 1, 1 }, { 1, 1, 1, 1, 1 }, true, 224 },
        { { 0, 3, 0, 0, 0 }, { 0, 2, 0, 0, 0 }, false, 110 },
        { { 0, 0, 0, 0, 7 }, { 0, 0, 0, 0, 65535 }, false, 90 + 655350 + 50 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPlayer::CalculateTime(c.gems, c.levels, c.flag), c.hours * 3600000ull) << c.hours;
}

SOfflinePvPRecord Record(uint32_t id, bool challenger, bool win)
{
    SOfflinePvPRecord r {};
    r.m_nPlayerID = id;
    r.m_nChallenger = challenger ? 1 : 0;
    r.m_nWin = win ? 1 : 0;
    return r;
}

TEST(PlayerArena, AWonChallengeRewardsAndEveryResultIsRecordedNewestFirst)
{
    auto player = MakePlayer();
    // Ten results fill the list with ids 1 to 10. Adding id 11 at the front then moves id 2 to
    // index 9 and pushes id 1 out.
    for (uint32_t id = 1; id <= 10; ++id)
        player->OnOfflinePvPResult(Record(id, false, true)); // challenged: recorded only
    EXPECT_EQ(player->GetMoney(), 0u);
    player->OnOfflinePvPResult(Record(11, true, true));
    EXPECT_EQ(player->GetOfflinePvPRecord()[0].m_nPlayerID, 11u);
    EXPECT_EQ(player->GetOfflinePvPRecord()[9].m_nPlayerID, 2u); // the oldest is gone
    // Ten wins as the challenged side came before this, yet the count is 1: only the win as
    // challenger was added.
    EXPECT_EQ(player->GetWinNumber(), 1u);
    EXPECT_EQ(player->GetMoney(), 1000u);
    EXPECT_EQ(player->GetDiamond(), 10u);
    EXPECT_EQ(player->GetMilitary(), 10u);
    EXPECT_EQ(player->GetReputation(), 10u);
    // Both modes have to be off once the rewards are given, so that they do not carry over to
    // later changes.
    EXPECT_FALSE(player->IsSceneDrop());
    EXPECT_FALSE(player->IsPropOperationMode());
    // Arena gains are battle results: they go to the battle log.
    std::string log = CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    EXPECT_NE(log.find("Money+1000"), std::string::npos) << log;
    // A lost challenge brings no money, so the total stays at 1000.
    player->OnOfflinePvPResult(Record(12, true, false));
    EXPECT_EQ(player->GetMoney(), 1000u);
}

TEST(PlayerArena, TheNextBattleTypeForgetsTheTarget)
{
    auto player = MakePlayer();
    player->SetOfflinePvPTarget(player->CreateCharacterForBattle(true, 1));
    EXPECT_NE(player->GetOfflinePvPTarget(), nullptr);
    player->SetNextBattleType(4);
    EXPECT_EQ(player->GetOfflinePvPTarget(), nullptr);
    // Set again because the battle type change has just cleared it; otherwise the disconnect would
    // have no target to drop.
    player->SetOfflinePvPTarget(player->CreateCharacterForBattle(true, 1));
    player->OnDisconnect();
    // Disconnecting also takes the next battle type from 4 back to 0.
    EXPECT_EQ(player->GetNextBattleType(), 0);
    EXPECT_EQ(player->GetOfflinePvPTarget(), nullptr);
    player->Send("abc", 3); // dropped without a connection
}

} // namespace
