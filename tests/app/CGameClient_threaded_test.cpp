// The client object against a scripted game server over loopback: login, character
// creation, refusals, kick-outs, repeated answers and failed connects.
#include "app/CGameClient.h"
#include "app/LogStreams.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "model/CPlayer.h"
#include "protocol/CServerConnection.h"
#include "support/AcceptedConnection.h"
#include "support/FullLoopbackPeer.h"
#include "support/LoopbackPeer.h"
#include "support/ScriptedGameServer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

class GameClientOverLoopback : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CDictionary::Inst().Init();
        CFormula::Inst().Init();
    }

    void SetUp() override
    {
        m_SavedWritable = CFileUtils::Inst().GetWritablePath();
        CFileUtils::Inst().SetWritablePath(m_Dir.Path());
        CSettingsStore::Inst().Reset();
        m_Client->SetServerAdress("127.0.0.1");
        m_Client->SetServerPort(m_Transport.Port());
        m_Client->SetAccount("alice");
        m_Client->SetPassword("secret");
        m_Client->SetSdkSupplier(3);
        TakeNotices();
    }

    void TearDown() override
    {
        m_Client->Stop();
        TakeNotices();
        CSettingsStore::Inst().Reset();
        CFileUtils::Inst().SetWritablePath(m_SavedWritable);
    }

    // Runs frames of 1 ms until pred holds; false after the time-out.
    template <class F> bool Frames(F pred, int timeoutMs = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            m_Client->Update(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Sets or reads the server's script under its lock.
    template <class F> auto Server(F f)
    {
        m_Server.Lock();
        auto result = f(m_Server);
        m_Server.Unlock();
        return result;
    }
    size_t Logins()
    {
        return Server([](CScriptedGameServer& s) { return s.Logins.size(); });
    }

    void StartAndAccept()
    {
        m_Client->Start();
        ASSERT_TRUE(m_Transport.Accept());
    }

    static std::string TakeNotices()
    {
        std::string text = g_logStream[CHANNEL_NOTICE].str();
        g_logStream[CHANNEL_NOTICE].str(std::string());
        g_logStream[CHANNEL_NOTICE].clear();
        return text;
    }

    CGameClient* m_Client = CGameClient::Inst();
    CScriptedGameServer m_Server;
    CAcceptedConnection m_Transport { &m_Server };

private:
    CTempDir m_Dir;
    std::string m_SavedWritable;
};

TEST_F(GameClientOverLoopback, AnAccountWithoutCharacterCreatesOneAndPlays)
{
    Server([](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0x1122334455667788ull, std::string()));
        s.CreateAnswers.push_back(CreateAnswerBytes(1, 77, 2, "Hero", std::string()));
        return 0;
    });
    StartAndAccept();

    ASSERT_TRUE(Frames([&] { return m_Client->GetConn()->GetAccountKey() != 0; }));
    const SLoginSeen login = Server([](CScriptedGameServer& s) { return s.Logins.at(0); });
    EXPECT_EQ(login.Size, 52);
    EXPECT_EQ(login.Account, "alice");
    EXPECT_EQ(login.Password, "secret");
    EXPECT_EQ(login.Supplier, 3);
    EXPECT_EQ(m_Client->GetConn()->GetAccountKey(), 0x1122334455667788ull);
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr) << "no player before the character exists";

    // What the creation screen does on confirm.
    m_Client->GetConn()->CreateCharacter("Hero", 2);
    ASSERT_TRUE(Frames([] { return CPlayer::GetMainPlayer() != nullptr; }));
    const SCreateSeen create = Server([](CScriptedGameServer& s) { return s.Creates.at(0); });
    EXPECT_EQ(create.Size, 48);
    EXPECT_EQ(create.Key, 0x1122334455667788ull);
    EXPECT_EQ(create.Flag, 1u);
    EXPECT_EQ(create.WorkID, 2);
    EXPECT_EQ(create.Name, "Hero");

    CPlayer* player = CPlayer::GetMainPlayer();
    EXPECT_EQ(player->GetPlayerID(), 77u);
    EXPECT_EQ(player->GetPlayerName(), "Hero");
    EXPECT_EQ(player->GetWorkID(), 2);
    EXPECT_EQ(Logins(), 1u);

    m_Client->Stop();
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
}

TEST_F(GameClientOverLoopback, AnAccountWithACharacterReceivesItsData)
{
    Server([](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0, PlayerBlockBytes(41, 1, "Veteran", 1234)));
        return 0;
    });
    StartAndAccept();
    ASSERT_TRUE(Frames([] { return CPlayer::GetMainPlayer() != nullptr; }));
    CPlayer* player = CPlayer::GetMainPlayer();
    EXPECT_EQ(player->GetPlayerID(), 41u);
    EXPECT_EQ(player->GetPlayerName(), "Veteran");
    EXPECT_EQ(player->GetMoney(), 1234u);
    EXPECT_EQ(TakeNotices(), "");
}

struct SRefusal
{
    unsigned char Result;
    const char* Key; // the notice's dictionary key, or null for none
};

class RefusedLogin : public GameClientOverLoopback, public ::testing::WithParamInterface<SRefusal>
{
};

TEST_P(RefusedLogin, ShowsItsNoticeAndStopsInTheSameFrame)
{
    const SRefusal refusal = GetParam();
    Server([&](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(refusal.Result, 0, std::string()));
        return 0;
    });
    StartAndAccept();
    // The frame that shows the notice has stopped the client too.
    ASSERT_TRUE(Frames([&] { return !g_logStream[CHANNEL_NOTICE].str().empty() || m_Client->GetConn() == nullptr; }));
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    const std::string expected =
        refusal.Key != nullptr ? std::string(CDictionary::Inst().GetValueByKey(refusal.Key)) + "\n" : "";
    EXPECT_EQ(TakeNotices(), expected);
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    // The server sees the client go.
    ASSERT_TRUE(WaitFor([&] { return m_Transport.IsEnded(); }));
}

INSTANTIATE_TEST_SUITE_P(Results, RefusedLogin,
    ::testing::Values(SRefusal { 1, "verification_error" }, SRefusal { 2, "already_online" }, SRefusal { 7, nullptr }));

TEST_F(GameClientOverLoopback, BrokenPlayerDataIsAFailedLogin)
{
    // A profession without rule data, then (on the next login) a block cut inside its
    // base record: neither builds a player.
    for (const std::string& block : { PlayerBlockBytes(5, 9, "Nobody", 0), PlayerBlockBytes(5, 1, "Cut", 0).substr(0, 100) }) {
        CScriptedGameServer server;
        CAcceptedConnection transport(&server);
        server.Lock();
        server.LoginAnswers.push_back(LoginAnswerBytes(0, 0, block));
        server.Unlock();
        m_Client->SetServerPort(transport.Port());
        m_Client->Start();
        ASSERT_TRUE(transport.Accept());
        ASSERT_TRUE(Frames([&] { return m_Client->GetConn() == nullptr; }));
        EXPECT_EQ(TakeNotices(), std::string(CDictionary::Inst().GetValueByKey("Requset_failure")) + "\n");
        EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    }
}

TEST_F(GameClientOverLoopback, AKickOutEndsTheSessionInTheFrameItArrives)
{
    Server([](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0, PlayerBlockBytes(41, 1, "Veteran", 0)));
        return 0;
    });
    StartAndAccept();
    ASSERT_TRUE(Frames([] { return CPlayer::GetMainPlayer() != nullptr; }));

    m_Server.CloseAllConn();
    ASSERT_TRUE(Frames([&] { return m_Client->GetConn() == nullptr || CPlayer::GetMainPlayer() == nullptr; }));
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr) << "the kick-out destroyed the player in the same frame";
    // The client logs in again on a new connection.
    CScriptedGameServer again;
    CAcceptedConnection transport(&again);
    again.Lock();
    again.LoginAnswers.push_back(LoginAnswerBytes(0, 0, PlayerBlockBytes(42, 1, "Again", 0)));
    again.Unlock();
    m_Client->SetServerPort(transport.Port());
    m_Client->Start();
    ASSERT_TRUE(transport.Accept());
    ASSERT_TRUE(Frames([] { return CPlayer::GetMainPlayer() != nullptr; }));
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetPlayerID(), 42u);
}

TEST_F(GameClientOverLoopback, ASecondLoginAnswerReplacesThePlayer)
{
    Server([](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0, PlayerBlockBytes(1, 1, "First", 0)));
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0, PlayerBlockBytes(2, 3, "Second", 0)));
        return 0;
    });
    StartAndAccept();
    ASSERT_TRUE(Frames([] { return CPlayer::GetMainPlayer() != nullptr; }));
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetPlayerID(), 1u);

    // Start with a connection up sends the login again.
    m_Client->Start();
    ASSERT_TRUE(Frames([] { return CPlayer::GetMainPlayer()->GetPlayerID() == 2u; }));
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetPlayerName(), "Second");
    EXPECT_EQ(Logins(), 2u);
    // The old player is gone (the leak checker sees it otherwise).
}

TEST_F(GameClientOverLoopback, TwoStartsBeforeTheConnectSendOneLogin)
{
    m_Client->Start();
    m_Client->Start();
    ASSERT_TRUE(m_Transport.Accept());
    // The connect completes before the next frame: the request of the second press must
    // not wait in the send buffer and leave beside the real one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(Frames([&] { return Logins() >= 1; }));
    for (int i = 0; i < 50; ++i) {
        m_Client->Update(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Logins(), 1u);
}

TEST_F(GameClientOverLoopback, FailedConnectsForgetTheirConnectionEachTime)
{
    CLoopbackPeer refusing(false);
    m_Client->SetServerPort(refusing.Port());
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_Client->Start();
        ASSERT_NE(m_Client->GetConn(), nullptr);
        ASSERT_TRUE(Frames([&] { return m_Client->GetConn() == nullptr; })) << "attempt " << attempt;
    }
}

TEST_F(GameClientOverLoopback, StopDuringAPendingConnectReturnsAtOnce)
{
    SFullLoopbackPeer full;
    m_Client->SetServerPort(full.Peer.Port());
    m_Client->Start();
    const auto begin = std::chrono::steady_clock::now();
    m_Client->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    // A later start is a fresh attempt, unharmed by the one given up.
    Server([](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0, PlayerBlockBytes(9, 1, "Late", 0)));
        return 0;
    });
    m_Client->SetServerPort(m_Transport.Port());
    StartAndAccept();
    ASSERT_TRUE(Frames([] { return CPlayer::GetMainPlayer() != nullptr; }));
}

} // namespace
