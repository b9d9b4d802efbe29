#include "HandlerWorld.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/CPetCharacter.h"
#include "battle/CPlayerCharacter.h"
#include "battle/CWorldScene.h"
#include "battle/SCharacterCreateContext.h"
#include "model/CPropTemplate.h"
#include "model/PlayerDailyData.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/SceneBattleMessages.h"
#include "support/BattleMessages.h"

#include "data/LocalTime.h"
#include "ui/battle/CBattlePage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr unsigned char CREATE_ENEMY = SBattleEntry::CREATE_ENEMY;

class SceneBattleMessagesTest : public HandlerTest
{
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_pPlayer->Register(PLAYER_EVENT_BATTLE_BEGIN, &m_Begins);
    }
    // The battle the last start announced.
    CBattle* LastBattle() const
    {
        return m_Begins.Data.empty() ? nullptr : reinterpret_cast<CBattle*>(m_Begins.Data.back());
    }
    void SetDaily(unsigned char type, uint16_t used, uint16_t bought, uint16_t progress)
    {
        CBufFile block;
        block.Write<uint8_t>(3);
        for (unsigned char t = 0; t < 3; ++t) {
            PlayerDailyData daily {};
            if (t == type) {
                daily.m_nUsed = used;
                daily.m_nBought = bought;
                daily.m_nProgress = progress;
                daily.m_nLevel = 1;
            }
            block.Write(daily);
        }
        CBufReader reader(block.GetBuffer(), block.GetBufLen());
        m_pPlayer->InitDailyData(reader);
    }

    CEventData m_Begins;
};

// The idle fight as the server drives it: the scene, the next scene, the wait, a battle
// with its fighters, and its result with the drops' seed. Only the result's seeded window
// draws from the shared generator, which is back where it was afterwards.
TEST_F(SceneBattleMessagesTest, ScriptedIdleFightReplaysTheServersBattle)
{
    CEventData scenes;
    m_pPlayer->Register(PLAYER_EVENT_ENTER_SCENE, &scenes);
    SRand::Inst()->m_State = 0x1234;
    Send<CS2C_EnterScene>(CMessageBody(6).Put<unsigned short>(4, 2));
    EXPECT_EQ(m_pPlayer->GetWorldScene(), CWorldScene::GetWorldSceneByID(2));
    EXPECT_EQ(scenes.Data.size(), 1u);
    Send<CS2C_EnterScene>(CMessageBody(6).Put<unsigned short>(4, 9)); // not reached yet
    EXPECT_EQ(m_pPlayer->GetWorldScene(), CWorldScene::GetWorldSceneByID(2));

    Send<CS2C_NextScene>(CMessageBody(6).Put<unsigned short>(4, 3));
    EXPECT_EQ(m_pPlayer->GetNextWorldScene(), CWorldScene::GetWorldSceneByID(3));

    const uint64_t before = GetLocalTime();
    Send<CS2C_NextBattleInfo>(CMessageBody(8).Put<unsigned int>(4, 61999));
    EXPECT_EQ(BattleLog(), "next in 61 s\n");
    // Kept for the battle page even though it is not built here.
    EXPECT_GE(CBattlePage::GetNextBattleTime(), before + 61999);
    EXPECT_LE(CBattlePage::GetNextBattleTime(), GetLocalTime() + 61999);

    Send<CS2C_StartBattle>(StartBattleBody(
        0, 0, 99, { { 1, 0, 0 }, { CREATE_ENEMY, 3, 1 }, { CREATE_ENEMY, 9, 3 }, { CREATE_ENEMY, 4, 2 } }));
    ASSERT_EQ(m_Begins.Data.size(), 1u);
    CReference<CBattle> battle(LastBattle());
    ASSERT_TRUE(battle);
    EXPECT_EQ(m_pPlayer->GetBattle(), battle.GetPtr());
    EXPECT_EQ(battle->GetType(), 0);
    EXPECT_EQ(battle->GetParam16(1), 0xBEEF);
    EXPECT_EQ(battle->GetWorldScene(), CWorldScene::GetWorldSceneByID(2));
    ASSERT_NE(battle->GetCharacter(0), nullptr);
    EXPECT_STREQ(battle->GetCharacter(0)->GetName(), "Hero");
    ASSERT_NE(battle->GetCharacter(3), nullptr);
    EXPECT_STREQ(battle->GetCharacter(3)->GetName(), "Slime Lv1");
    ASSERT_NE(battle->GetCharacter(4), nullptr);
    EXPECT_STREQ(battle->GetCharacter(4)->GetName(), "Goblin Lv1");
    EXPECT_EQ(battle->GetCharacter(5), nullptr); // slot 9 is outside the battle
    const std::string log = BattleLog();
    EXPECT_EQ(log.rfind("found enemies\nenemy [red]Slime Lv1\nenemy [red]Goblin Lv1\n", 0), 0u) << log;
    EXPECT_TRUE(battle->IsRunning());
    EXPECT_EQ(SRand::Inst()->m_State, 0x1234u);

    CBufFile result;
    result.Write<uint32_t>(555); // the drops' seed
    result.Write<uint32_t>(41000); // the idle time of this battle
    Send<CS2C_BattleResult>(CMessageBody(6).Put<unsigned char>(4, 1).Tail(result));
    EXPECT_EQ(BattleLog().rfind("victory\n", 0), 0u);
    EXPECT_FALSE(battle->IsRunning());
    EXPECT_EQ(m_pPlayer->GetBattle(), nullptr);
    EXPECT_EQ(m_pPlayer->GetLastBattleTime(), 41000u);
    EXPECT_EQ(SRand::Inst()->m_State, 0x1234u);
    EXPECT_TRUE(SentTypes().empty());
}

TEST_F(SceneBattleMessagesTest, TheArenaTargetFillsItsSlotBeforeItIsLetGo)
{
    SCharacterCreateContext ctx;
    std::strncpy(ctx.m_szName, "Rival", sizeof(ctx.m_szName) - 1);
    ctx.m_nType = 4;
    ctx.m_nLevel = 5;
    CReference<CCharacter> target(new CCharacter());
    target->CreateFromContext(ctx);
    m_pPlayer->SetOfflinePvPTarget(target);
    Send<CS2C_StartBattle>(StartBattleBody(4, 0, 5, { { 1, 0, 0 }, { 4, 3, 0 } }));
    ASSERT_NE(LastBattle(), nullptr);
    EXPECT_EQ(LastBattle()->GetCharacter(3), target.GetPtr());
    EXPECT_EQ(m_pPlayer->GetOfflinePvPTarget(), nullptr);
    EXPECT_EQ(m_pPlayer->GetOfflinePvPChallengeCount(), 1);
    EXPECT_EQ(BattleLog().rfind("found enemies\nenemy [red]Rival\n", 0), 0u);
}

TEST_F(SceneBattleMessagesTest, TheSummonedPetFightsAsACopy)
{
    CReference<CProp> fox(CPropTemplate::GetTemplateByID(401)->CreateProp());
    ASSERT_TRUE(m_pPlayer->PickUpProp(fox, false));
    Send<CS2C_StartBattle>(StartBattleBody(0, 0, 5, { { 2, 1, 0 } }));
    EXPECT_EQ(LastBattle()->GetCharacter(1), nullptr); // no pet summoned yet

    Send<CS2C_SummonPet>(CMessageBody(6).Put<unsigned short>(4, 0));
    ASSERT_EQ(m_pPlayer->GetCurPet(), fox.GetPtr());
    Send<CS2C_StartBattle>(StartBattleBody(0, 0, 5, { { 1, 0, 0 }, { 2, 1, 0 } }));
    CCharacter* copy = LastBattle()->GetCharacter(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m_pPlayer->GetPetCharacter());
    EXPECT_STREQ(copy->GetName(), m_pPlayer->GetPetCharacter()->GetName());

    Send<CS2C_UnSummonPet>("");
    EXPECT_EQ(m_pPlayer->GetCurPet(), nullptr);
}

TEST_F(SceneBattleMessagesTest, ABossChallengeFightsInTheBossSceneAndCountsIt)
{
    Send<CS2C_StartBattle>(StartBattleBody(1, 3, 5, { { 1, 0, 0 }, { CREATE_ENEMY, 3, 1 } }));
    ASSERT_NE(LastBattle(), nullptr);
    EXPECT_EQ(LastBattle()->GetWorldScene(), CWorldScene::GetWorldSceneByID(3));
    EXPECT_NE(LastBattle()->GetWorldScene(), m_pPlayer->GetWorldScene());
    EXPECT_EQ(m_pPlayer->GetBossChallengeCount(), 1);
}

TEST_F(SceneBattleMessagesTest, ADailyRunIsCountedOnlyWhenItStarts)
{
    struct SCase
    {
        uint16_t progress, used, bought;
        uint16_t usedAfter, boughtAfter, levelAfter;
    };
    const SCase cases[] = {
        { 0, 3, 2, 3, 1, 20 }, // a bought run pays first
        { 0, 3, 0, 4, 0, 20 }, { 4, 3, 2, 3, 2, 1 }, // a run in progress changes nothing
    };
    for (const SCase& c : cases) {
        SetDaily(1, c.used, c.bought, c.progress);
        Send<CS2C_StartBattle>(StartBattleBody(2, 1, 5, {}));
        EXPECT_EQ(m_pPlayer->GetDailyBattleUsed(1), c.usedAfter) << c.progress << "/" << c.bought;
        EXPECT_EQ(m_pPlayer->GetDailyBattleBought(1), c.boughtAfter) << c.progress << "/" << c.bought;
        EXPECT_EQ(m_pPlayer->GetDailyBattleLevel(1), c.levelAfter) << c.progress << "/" << c.bought;
    }
    // A daily type beyond the three counts nothing and still starts its battle.
    Send<CS2C_StartBattle>(StartBattleBody(2, 3, 5, {}));
    EXPECT_EQ(m_Begins.Data.size(), 4u);
}

TEST_F(SceneBattleMessagesTest, ShortOrEmptyFighterListsLeaveSlotsEmpty)
{
    struct SCase
    {
        const char* name;
        std::string body;
    };
    const SCase cases[] = {
        { "no entries", StartBattleBody(0, 0, 1, {}) },
        { "count without a tail", StartBattleBody(0, 0, 1, {}, 200) },
        { "unknown create type", StartBattleBody(0, 0, 1, { { 77, 3, 0 } }) },
        { "cut inside the fixed part", std::string(3, '\0') },
    };
    for (const SCase& c : cases) {
        Send<CS2C_StartBattle>(c.body);
        CBattle* battle = LastBattle();
        ASSERT_NE(battle, nullptr) << c.name;
        for (unsigned char slot = 0; slot < CBattle::SLOT_COUNT; ++slot)
            EXPECT_EQ(battle->GetCharacter(slot), nullptr) << c.name << " slot " << int(slot);
    }
}

// A start runs the battle's first turns inside its own message, before the wheel moves,
// up to the first pause: the hero's attack, whose bolt flies 400 ms before the hit's
// line, so that line comes after 400 ticks, not a tick later.
TEST_F(SceneBattleMessagesTest, AStartRunsItsFirstTurnsAtOnce)
{
    Send<CS2C_StartBattle>(StartBattleBody(0, 0, 1, { { 1, 0, 0 }, { CREATE_ENEMY, 3, 1 } }));
    CReference<CBattle> battle(LastBattle());
    ASSERT_TRUE(battle);
    EXPECT_TRUE(battle->IsRunning());
    EXPECT_EQ(battle->GetBattleTime(), 400u);
    EXPECT_EQ(BattleLog(), "found enemies\nenemy [red]Slime Lv1\n");
    CGame::Inst()->Update(399);
    EXPECT_EQ(BattleLog(), "");
    CGame::Inst()->Update(1);
    const std::string log = BattleLog();
    EXPECT_EQ(log.rfind("[1] ", 0), 0u) << log;
    battle->ForceEndBattle();
}

// A running battle a new start replaces is ended there without a winner, and so without
// the rewards of a won battle, whether it had run only its first turns or had played on
// the wheel; nothing more of it reaches the log. One in its last second, its winner
// known, keeps that winner.
TEST_F(SceneBattleMessagesTest, ANewStartEndsTheBattleItReplacesWithoutAWinner)
{
    struct SCase
    {
        unsigned played;
        unsigned char winner;
    };
    // Replaced at its first pause, in the middle of a later one (the hit shown, the turn
    // not over), and in its last second (the hero's one hit fells the slime).
    const SCase cases[] = { { 0, CBattle::WINNER_UNDECIDED }, { 700, CBattle::WINNER_UNDECIDED }, { 1500, 0 } };
    for (const SCase& c : cases) {
        const unsigned played = c.played;
        Send<CS2C_StartBattle>(StartBattleBody(0, 0, 1, { { 1, 0, 0 }, { CREATE_ENEMY, 3, 1 } }));
        CReference<CBattle> first(LastBattle());
        ASSERT_TRUE(first);
        CGame::Inst()->Update(played);
        ASSERT_TRUE(first->IsRunning()) << played;
        BattleLog();
        const uint32_t money = m_pPlayer->GetMoney();
        const uint32_t exp = m_pPlayer->GetExp();
        Send<CS2C_StartBattle>(StartBattleBody(0, 0, 2, { { 1, 0, 0 }, { CREATE_ENEMY, 3, 2 } }));
        EXPECT_FALSE(first->IsRunning()) << played;
        EXPECT_EQ(first->GetWinCamp(), c.winner) << played;
        EXPECT_EQ(m_pPlayer->GetMoney(), money) << played;
        EXPECT_EQ(m_pPlayer->GetExp(), exp) << played;
        // The log holds the new battle's lines only.
        EXPECT_EQ(BattleLog(), "found enemies\nenemy [red]Goblin Lv1\n") << played;
        EXPECT_TRUE(LastBattle()->IsRunning()) << played;
    }
    LastBattle()->ForceEndBattle();
}

TEST_F(SceneBattleMessagesTest, AResultWithoutABattleOnlyWritesItsLine)
{
    Send<CS2C_BattleResult>(BattleResultBody(false));
    EXPECT_EQ(BattleLog(), "defeat\n");
    EXPECT_TRUE(SentTypes().empty());
}

TEST_F(SceneBattleMessagesTest, TheLastNewPlayerBattleAsksToEndWhateverItsOutcome)
{
    struct SCase
    {
        unsigned short battle;
        bool victory;
        bool ends;
    };
    // The sample has three new-player battles, numbered 0 to 2.
    const SCase cases[] = { { 2, true, true }, { 2, false, true }, { 1, true, false } };
    for (const SCase& c : cases) {
        Send<CS2C_StartBattle>(StartBattleBody(5, c.battle, 1, { { 1, 0, 0 } }));
        Send<CS2C_BattleResult>(BattleResultBody(c.victory));
        const std::vector<unsigned short> sent = SentTypes();
        if (c.ends)
            EXPECT_EQ(sent, std::vector<unsigned short>({ CC2S_EndNewPlayerBattle::GetTypeID() }))
                << c.battle;
        else
            EXPECT_TRUE(sent.empty()) << c.battle;
    }
}

TEST_F(SceneBattleMessagesTest, AFastBattleRollsWithTheSeedAndLeavesTheGeneratorAsItWas)
{
    struct SOutcome
    {
        uint32_t money, exp, diamonds;
        uint8_t count;
    };
    auto run = [this](uint32_t seed, uint32_t state) {
        // An hour of idle fighting so far, which the two hours are rolled from.
        SBattleStat& kept = m_pPlayer->GetBattleStat();
        kept.m_nTime = 3600000;
        kept.m_nBattleCount = 60;
        kept.m_nWinCount = 50;
        SRand::Inst()->m_State = state;
        Send<CS2C_FastBattle>(CMessageBody(8).Put<unsigned int>(4, seed));
        EXPECT_EQ(SRand::Inst()->m_State, state);
        return SOutcome { m_pPlayer->GetMoney(), m_pPlayer->GetExp(), m_pPlayer->GetDiamond(),
            m_pPlayer->GetFastBattleCount() };
    };
    ASSERT_NE(m_pPlayer->GetWorldScene(), nullptr);
    const SOutcome first = run(42, 0xABCD);
    EXPECT_EQ(first.count, 1);
    EXPECT_GT(first.money, HandlerPlayer().Record().m_nMoney);
    EXPECT_EQ(first.diamonds, HandlerPlayer().Record().m_nDiamond - 30);

    // The same seed from the same start gives the same gains, whatever the generator held.
    CPlayer::DestroyMainPlayer();
    Login(HandlerPlayer());
    const SOutcome again = run(42, 0x9999);
    EXPECT_EQ(again.money, first.money);
    EXPECT_EQ(again.exp, first.exp);
}

TEST_F(SceneBattleMessagesTest, ABossAnswerSweepsABeatenBossInsideTheSeededWindow)
{
    struct SCase
    {
        unsigned char vip;
        unsigned short scene;
        uint16_t count; // boss challenges counted afterwards
    };
    // Scenes below the highest reached (3) are swept when the VIP level allows it;
    // otherwise the boss battle itself follows as a battle start.
    const SCase cases[] = { { 0, 2, 0 }, { 1, 2, 1 }, { 1, 3, 1 }, { 1, 9, 1 } };
    for (const SCase& c : cases) {
        if (c.vip != m_pPlayer->GetVIPLevel())
            Send<CS2C_VIPduihuan>(CMessageBody(6).Put<unsigned char>(4, c.vip));
        SRand::Inst()->m_State = 0x4321;
        Send<CS2C_StartBossChallenge>(
            CMessageBody(12).Put<unsigned int>(4, 8).Put<unsigned short>(8, c.scene));
        EXPECT_EQ(SRand::Inst()->m_State, 0x4321u) << c.scene;
        EXPECT_EQ(m_pPlayer->GetBossChallengeCount(), c.count) << int(c.vip) << "/" << c.scene;
    }
}

TEST_F(SceneBattleMessagesTest, TheDayChangeRestartsTheDailyCounters)
{
    Send<CS2C_StartBattle>(StartBattleBody(4, 0, 1, {}));
    ASSERT_EQ(m_pPlayer->GetOfflinePvPChallengeCount(), 1);
    Send<CS2C_DateChange>("");
    EXPECT_EQ(m_pPlayer->GetOfflinePvPChallengeCount(), 0);
}

} // namespace
