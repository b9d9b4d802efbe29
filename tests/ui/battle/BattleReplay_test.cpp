// The idle fight from the server's messages into the battle page: the handlers
// start the battle, the turn loop runs on the client's timing wheel, and the
// result message ends it.
#include "app/CGame.h"
#include "uikit/CRichTextFormatter.h"
#include "battle/CBattle.h"
#include "engine/CRichText.h"
#include "engine/CTextLabel.h"
#include "model/EPlayerEvent.h"
#include "protocol/SceneBattleMessages.h"
#include "support/EventData.h"
#include "support/ScreenFixture.h"
#include "ui/battle/BattlePageWidgets.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CBattleRecord.h"
#include "ui/battle/CCharHeadFrame.h"

#include <sstream>
#include <vector>

namespace {

class BattleReplayTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({
            { "battle_find_enemy", "found enemies" },
            { "battle_enemy", "enemy " },
            { "battle_enemy_color", "[red]" },
            { "battle_countdown", "next in %d s" },
            { "battle_victory", "victory" },
            { "battle_defeat", "defeat" },
            { "battle_waitting_nextbattle", "waiting for " },
        });
        m_pPage = new CBattlePage(nullptr, m_Scene.Get());
        m_pPage->ReInit();
        Player()->Register(PLAYER_EVENT_BATTLE_BEGIN, &m_Begins);
    }

    // A profession-1 character standing in scene 1 with scenes up to 3 cleared.
    PlayerBlock StartingPlayer() const override
    {
        return PlayerBlock().Id(77).Level(20).Scene(1).MaxScene(3).Diamonds(1000).Money(5000);
    }

    // One frame of the client: the wheel, then the battle-log lines to the player.
    void Frame(unsigned ms)
    {
        Wheel(ms);
        DrainBattleLog();
        Frames(1, static_cast<float>(ms) / 1000.0f);
    }

    CBattlePage* m_pPage = nullptr;
    CEventData m_Begins;
};

std::string StartBattle(unsigned int seed)
{
    CBufFile tail;
    const unsigned char entries[][2] = { { 1, 0 }, { 3, 3 }, { 3, 4 } };
    const unsigned short enemies[] = { 0, 1, 2 };
    for (int i = 0; i < 3; ++i) {
        tail.Write(entries[i][0]);
        tail.Write(entries[i][1]);
        if (entries[i][0] == 3)
            tail.Write(enemies[i]);
    }
    return CMessageBody(24)
        .Put<unsigned char>(4, 0)
        .Put<unsigned char>(5, 3)
        .Put<unsigned int>(16, seed)
        .Tail(tail);
}

TEST_F(BattleReplayTest, TheServersBattlePlaysOnThePage)
{
    EXPECT_EQ(ScreenFixture::LabelText(m_pPage, BATTLE_SCENE_NAME), "Green Meadow");
    // The wait before the first battle goes straight into the log.
    Receive<CS2C_NextBattleInfo>(CMessageBody(8).Put<unsigned int>(4, 5000));
    EXPECT_EQ(RecordLines(BattleRecordOf(m_pPage)).size(), 1u);
    EXPECT_FALSE(m_pPage->IsBattleBegin());

    Receive<CS2C_StartBattle>(StartBattle(99));
    ASSERT_EQ(m_Begins.Data.size(), 1u);
    CReference<CBattle> battle(reinterpret_cast<CBattle*>(m_Begins.Data.back()));
    EXPECT_TRUE(m_pPage->IsBattleBegin());
    CCharHeadFrame* hero = HeadFrameOf(m_pPage, 0);
    EXPECT_EQ(LabelText(hero, "1:name"), "Hero");
    EXPECT_EQ(LabelText(HeadFrameOf(m_pPage, 3), "1:name"), "Slime Lv1");
    EXPECT_EQ(LabelText(HeadFrameOf(m_pPage, 4), "1:name"), "Goblin Lv1");
    for (int slot : { 1, 2, 5 })
        EXPECT_FALSE(HeadFrameOf(m_pPage, slot)->GetNode()->IsVisible()) << slot;
    // Each fighter's head icon comes from its own layout.
    for (int slot : { 0, 3, 4 })
        EXPECT_EQ(
            CUIFrame::GetChildByPath(HeadFrameOf(m_pPage, slot)->GetNode(), "1:head")->GetChildrenCount(),
            1u)
            << slot;

    // The turns run on the wheel; the frames follow the fighters.
    size_t effects = 0;
    for (int i = 0; i < 600 && battle->IsRunning(); ++i) {
        Frame(50);
        for (int slot : { 0, 3, 4 })
            effects += HeadFrameOf(m_pPage, slot)->GetNode()->GetChildrenCount();
    }
    // The replay reaches its end on the wheel alone, before the result arrives.
    ASSERT_FALSE(battle->IsRunning()) << "still running after 30 s of frames";
    EXPECT_NE(battle->GetWinCamp(), 255);
    EXPECT_GT(effects, 0u);
    EXPECT_GT(RecordLines(BattleRecordOf(m_pPage)).size(), 1u);
    for (int slot : { 0, 3, 4 }) {
        CCharacter* c = battle->GetCharacter(static_cast<unsigned char>(slot));
        const int hp = c->GetAttr(CHAR_ATTR_HP);
        EXPECT_EQ(LabelText(HeadFrameOf(m_pPage, slot), "1:hp:text"),
            std::to_string(hp < 1 ? 0 : hp) + "/" + std::to_string(c->GetMaxHp()))
            << slot;
    }

    CBufFile result;
    result.Write<uint32_t>(555);
    result.Write<uint32_t>(41000);
    Receive<CS2C_BattleResult>(CMessageBody(6).Put<unsigned char>(4, 1).Tail(result));
    EXPECT_EQ(ScreenFixture::Find(m_pPage, BATTLE_STATE_LAYER)->GetChildAt(0)->GetName(), "zhandoushengli");
    // The victory gives way to the waiting effect after its 90 frames.
    Frames(100);
    EXPECT_EQ(ScreenFixture::Find(m_pPage, BATTLE_STATE_LAYER)->GetChildAt(0)->GetName(), "dengdaixiayichang");
    EXPECT_TRUE(m_pPage->IsBattleBegin());

    // The connection goes: lines are dropped again until the next battle.
    m_pPage->Reset();
    const size_t lines = RecordLines(BattleRecordOf(m_pPage)).size();
    Player()->Trigger(PLAYER_EVENT_BATTLE_LOG, const_cast<char*>("after the loss"));
    EXPECT_EQ(RecordLines(BattleRecordOf(m_pPage)).size(), lines);
}

// The battle-log lines the page is given.
struct SLogLines : CTrigger
{
    void Run(void* data) override { Lines.emplace_back(static_cast<const char*>(data)); }
    std::vector<std::string> Lines;
};

// The first turns run inside the start message, up to the first pause: in a frame of
// 0 ms, in which the wheel moves no tick, the hero's attack has begun (its 400 ms before
// the hit are counted), and the hit's line comes with the 400th tick, not a tick later.
TEST_F(BattleReplayTest, AStartRunsItsFirstTurnsInAFrameOf0Ms)
{
    SLogLines log;
    Player()->Register(PLAYER_EVENT_BATTLE_LOG, &log);
    Receive<CS2C_StartBattle>(StartBattle(99));
    Frame(0);
    CBattle* battle = Player()->GetBattle();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->GetBattleTime(), 400u);
    EXPECT_EQ(log.Lines, (std::vector<std::string> { "found enemies", "enemy [red]Slime Lv1", "enemy [red]Goblin Lv1" }));
    Frame(399);
    EXPECT_EQ(log.Lines.size(), 3u);
    Frame(1);
    ASSERT_EQ(log.Lines.size(), 4u);
    EXPECT_EQ(log.Lines[3].rfind("[1] ", 0), 0u) << log.Lines[3];
    EXPECT_EQ(RecordLines(BattleRecordOf(m_pPage)).size(), 4u);
    battle->ForceEndBattle();
}

// Holds every battle begun, so a test can look at those the player let go.
struct SHeldBattles : CTrigger
{
    void Run(void* data) override { Battles.emplace_back(static_cast<CBattle*>(data)); }
    std::vector<CReference<CBattle>> Battles;
};

// 1,000 starts in one frame, as a broken or hostile server may send them: each runs its
// first turns and replaces the one before, which is ended there without a winner (the
// frame's cost is the first turns of each start, not 999 whole battles), and the last
// battle is the one that plays.
TEST_F(BattleReplayTest, AThousandStartsInOneFrameRunOnlyTheLast)
{
    SHeldBattles held;
    Player()->Register(PLAYER_EVENT_BATTLE_BEGIN, &held);
    for (unsigned int seed = 1; seed <= 1000; ++seed)
        Receive<CS2C_StartBattle>(StartBattle(seed));
    Frame(16);

    CBattle* battle = Player()->GetBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(held.Battles.size(), 1000u);
    EXPECT_EQ(held.Battles.back().GetPtr(), battle);
    for (size_t i = 0; i + 1 < held.Battles.size(); ++i) {
        const CBattle& replaced = *held.Battles[i];
        ASSERT_NE(replaced.GetBattleTime(), 0u) << i << ": its first turns ran";
        ASSERT_FALSE(replaced.IsRunning()) << i;
        ASSERT_EQ(replaced.GetWinCamp(), CBattle::WINNER_UNDECIDED) << i;
    }
    EXPECT_TRUE(battle->IsRunning());
    EXPECT_TRUE(m_pPage->IsBattleBegin());
    EXPECT_EQ(LabelText(HeadFrameOf(m_pPage, 3), "1:name"), "Slime Lv1");

    // It plays to its end on the wheel as a single start would.
    for (int i = 0; i < 600 && battle->IsRunning(); ++i)
        Frame(50);
    EXPECT_FALSE(battle->IsRunning());
}

} // namespace
