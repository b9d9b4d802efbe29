// The battle page against a scripted game server over loopback: showing the page of a
// player without a scene asks for the new-player battle, and the server's battle start
// plays on the page.
#include "CommonFile/CBufFile.h"
#include "app/CGameClient.h"
#include "battle/CBattle.h"
#include "data/CDictionary.h"
#include "engine/CTextLabel.h"
#include "protocol/CPackageCopy.h"
#include "protocol/SceneBattleMessages.h"
#include "support/AcceptedConnection.h"
#include "support/ScreenFixture.h"
#include "ui/battle/BattlePageWidgets.h"
#include "support/ScriptedGameServer.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CBattleRecord.h"
#include "ui/battle/CCharHeadFrame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Answers each new-player battle request with a battle of the player against a dummy.
class CNewPlayerBattleServer : public CScriptedGameServer
{
public:
    class CBattleHandler : public CScriptedGameServer::CHandler
    {
    public:
        CBattleHandler(CNewPlayerBattleServer* server, IConnection* c)
            : CHandler(server, c)
            , m_pServer(server)
        {
        }
        void OnStartNewPlayerBattle(const void*)
        {
            ++m_pServer->Requests;
            CS2C_StartBattle start;
            std::memset(static_cast<void*>(&start), 0, sizeof start);
            start.m_nBattleType = 5;
            start.m_nFighterCount = 2;
            start.m_nSeed = 4711;
            CBufFile tail;
            tail.Write<uint8_t>(1); // the player
            tail.Write<uint8_t>(0);
            tail.Write<uint8_t>(3); // an enemy
            tail.Write<uint8_t>(3);
            tail.Write<uint16_t>(9001);
            const std::string bytes = MessageBytes(
                start, std::string(reinterpret_cast<const char*>(tail.GetBuffer()), tail.GetBufLen()));
            Send(bytes.data(), static_cast<int>(bytes.size()));
        }

    private:
        CNewPlayerBattleServer* m_pServer;
    };

    CNewPlayerBattleServer()
    {
        RegisterPackageFunc<CC2S_StartNewPlayerBattle>(
            static_cast<PackageFunc>(&CBattleHandler::OnStartNewPlayerBattle));
    }
    CPackageConnHandler* CreateHandler(IConnection* c) override { return new CBattleHandler(this, c); }

    std::atomic<int> Requests { 0 };
};

class BattlePageOverLoopback : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The login over the loopback makes the main player.
        SignOut();
        m_Client->SetServerAdress("127.0.0.1");
        m_Client->SetServerPort(m_Transport.Port());
        m_Client->SetAccount("alice");
        m_Client->SetPassword("secret");
    }

    void TearDown() override
    {
        m_Client->Stop();
        ScreenFixture::TearDown();
    }

    // Frames of 1/60 s with real time between them until pred holds.
    template <class F> bool Pump(F pred, int timeoutMs = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            m_Client->Update(16);
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    CGameClient* m_Client = CGameClient::Inst();
    CNewPlayerBattleServer m_Server;
    CAcceptedConnection m_Transport { &m_Server };
};

TEST_F(BattlePageOverLoopback, TheNewPlayerBattleTheServerSendsPlaysOnThePage)
{
    m_Server.Locked([](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0, PlayerBlockBytes(41, 1, "Veteran", 0)));
        return 0;
    });
    m_Client->Start();
    ASSERT_TRUE(m_Transport.Accept());
    ASSERT_TRUE(Pump([] { return CPlayer::GetMainPlayer() != nullptr; }));
    CBattlePage* page = new CBattlePage(nullptr, m_Scene.Get());
    page->ReInit();
    EXPECT_EQ(ScreenFixture::LabelText(page, BATTLE_SCENE_NAME), CDictionary::Inst().GetValueByKey("new_player_scene"));
    page->SetVisible(false);
    page->SetVisible(true);

    ASSERT_TRUE(Pump([&] { return page->IsBattleBegin(); }));
    EXPECT_EQ(m_Server.Requests.load(), 1);
    auto name = [&](int slot) { return LabelText(HeadFrameOf(page, slot), "1:name"); };
    EXPECT_EQ(name(0), "Veteran");
    EXPECT_EQ(name(3), "Training Dummy");
    EXPECT_TRUE(HeadFrameOf(page, 3)->GetNode()->IsVisible());
    EXPECT_FALSE(HeadFrameOf(page, 4)->GetNode()->IsVisible());
    // The battle runs on the client's wheel; its lines reach the page's log.
    ASSERT_TRUE(Pump([&] {
        DrainBattleLog();
        return RecordLines(BattleRecordOf(page)).size() > 2;
    }));
}

} // namespace
