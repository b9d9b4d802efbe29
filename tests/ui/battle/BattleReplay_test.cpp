// The idle fight from the server's messages into the battle page: the handlers
// start the battle, the turn loop runs on the client's timing wheel, and the
// result message ends it.
#include "model/handlers/HandlerWorld.h"

#include "app/uikit/CRichTextFormatter.h"
#include "battle/CBattle.h"
#include "engine/CFrameDriver.h"
#include "engine/CPanel.h"
#include "engine/CRichText.h"
#include "engine/CTextLabel.h"
#include "engine/TRetained.h"
#include "model/EPlayerEvent.h"
#include "protocol/SceneBattleMessages.h"
#include "support/MessageBody.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CBattleRecord.h"
#include "ui/battle/CCharHeadFrame.h"

#include <sstream>

namespace {

class BattleReplayTest : public HandlerTest
{
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_Scene = TRetained<CPanel>(new CPanel());
        m_Scene->SetContentSize(CFrameDriver::Inst().GetVisibleSize());
        CFrameDriver::Inst().RunScene(m_Scene.Get());
        m_pPage = new CBattlePage(nullptr, m_Scene.Get());
        m_pPage->ReInit();
        m_pPlayer->Register(PLAYER_EVENT_BATTLE_BEGIN, &m_Begins);
    }

    void TearDown() override
    {
        m_pPage->GetNode()->RemoveFromParent();
        CFrameDriver::Inst().Reset();
        CBattlePage::SetNextBattleTime(0);
        HandlerTest::TearDown();
    }

    // One frame of the client: the wheel, then the battle-log lines to the player.
    void Frame(unsigned ms)
    {
        CGame::Inst()->Update(ms);
        std::istringstream lines(CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG));
        std::string line;
        while (std::getline(lines, line))
            m_pPlayer->Trigger(PLAYER_EVENT_BATTLE_LOG, const_cast<char*>(line.c_str()));
        CFrameDriver::Inst().Frame(static_cast<float>(ms) / 1000.0f);
    }

    static std::string Label(CCharHeadFrame* frame, const char* path)
    {
        return dynamic_cast<CTextLabel*>(CUIFrame::GetChildByPath(frame->GetNode(), path))->GetString();
    }

    TRetained<CPanel> m_Scene;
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
    EXPECT_EQ(m_pPage->GetSceneName()->GetString(), "Green Meadow");
    // The wait before the first battle goes straight into the log.
    Send<CS2C_NextBattleInfo>(CMessageBody(8).Put<unsigned int>(4, 5000));
    EXPECT_EQ(m_pPage->GetBattleRecord()->GetLines().size(), 1u);
    EXPECT_FALSE(m_pPage->IsBattleBegin());

    Send<CS2C_StartBattle>(StartBattle(99));
    ASSERT_EQ(m_Begins.Data.size(), 1u);
    CReference<CBattle> battle(reinterpret_cast<CBattle*>(m_Begins.Data.back()));
    EXPECT_TRUE(m_pPage->IsBattleBegin());
    CCharHeadFrame* hero = m_pPage->GetHeadFrame(0);
    EXPECT_EQ(Label(hero, "1:name"), "Hero");
    EXPECT_EQ(Label(m_pPage->GetHeadFrame(3), "1:name"), "Slime Lv1");
    EXPECT_EQ(Label(m_pPage->GetHeadFrame(4), "1:name"), "Goblin Lv1");
    for (int slot : { 1, 2, 5 })
        EXPECT_FALSE(m_pPage->GetHeadFrame(slot)->GetNode()->IsVisible()) << slot;
    // Each fighter's head icon comes from its own layout.
    for (int slot : { 0, 3, 4 })
        EXPECT_EQ(
            CUIFrame::GetChildByPath(m_pPage->GetHeadFrame(slot)->GetNode(), "1:head")->GetChildrenCount(),
            1u)
            << slot;

    // The turns run on the wheel; the frames follow the fighters.
    size_t effects = 0;
    for (int i = 0; i < 600 && battle->IsRunning(); ++i) {
        Frame(50);
        for (int slot : { 0, 3, 4 })
            effects += m_pPage->GetHeadFrame(slot)->GetNode()->GetChildrenCount();
    }
    // The replay reaches its end on the wheel alone, before the result arrives.
    ASSERT_FALSE(battle->IsRunning()) << "still running after 30 s of frames";
    EXPECT_NE(battle->GetWinCamp(), 255);
    EXPECT_GT(effects, 0u);
    EXPECT_GT(m_pPage->GetBattleRecord()->GetLines().size(), 1u);
    for (int slot : { 0, 3, 4 }) {
        CCharacter* c = battle->GetCharacter(static_cast<unsigned char>(slot));
        const int hp = c->GetAttr(CHAR_ATTR_HP);
        EXPECT_EQ(Label(m_pPage->GetHeadFrame(slot), "1:hp:text"),
            std::to_string(hp < 1 ? 0 : hp) + "/" + std::to_string(c->GetMaxHp()))
            << slot;
    }

    CBufFile result;
    result.Write<uint32_t>(555);
    result.Write<uint32_t>(41000);
    Send<CS2C_BattleResult>(CMessageBody(6).Put<unsigned char>(4, 1).Tail(result));
    EXPECT_EQ(m_pPage->GetStateLayer()->GetChildAt(0)->GetName(), "zhandoushengli");
    // The victory gives way to the waiting effect after its 90 frames.
    for (int i = 0; i < 100; ++i)
        CFrameDriver::Inst().Frame(1.0f / 60.0f);
    EXPECT_EQ(m_pPage->GetStateLayer()->GetChildAt(0)->GetName(), "dengdaixiayichang");
    EXPECT_TRUE(m_pPage->IsBattleBegin());

    // The connection goes: lines are dropped again until the next battle.
    m_pPage->Reset();
    const size_t lines = m_pPage->GetBattleRecord()->GetLines().size();
    m_pPlayer->Trigger(PLAYER_EVENT_BATTLE_LOG, const_cast<char*>("after the loss"));
    EXPECT_EQ(m_pPage->GetBattleRecord()->GetLines().size(), lines);
}

} // namespace
