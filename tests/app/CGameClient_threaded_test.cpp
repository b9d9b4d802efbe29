// The client object against a scripted game server over loopback: login, character
// creation, refusals, kick-outs, repeated answers and failed connects.
#include "app/CGameClient.h"
#include "app/LogStreams.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "connection/CServerConnection.h"
#include "engine/CSettingsStore.h"
#include "support/FullLoopbackPeer.h"
#include "support/LoopbackPeer.h"
#include "support/ScopedSettingsStore.h"
#include "support/ScriptedGameSession.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
        m_Client->SetServerAdress("127.0.0.1");
        m_Client->SetServerPort(m_Game.Transport.Port());
        m_Client->SetAccount("alice");
        m_Client->SetPassword("secret");
        m_Client->SetSdkSupplier(3);
        TakeNotices();
    }

    void TearDown() override
    {
        m_Client->Stop();
        m_Client->SetConnectWatcher(nullptr);
        TakeNotices();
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
    template <class F> auto Server(F f) { return m_Game.Server.Locked(f); }
    size_t Logins()
    {
        return Server([](CScriptedGameServer& s) { return s.Logins.size(); });
    }

    // Connects to the session (the fixture's own by default) and lets it serve.
    void StartAndAccept(SScriptedGameSession* session = nullptr)
    {
        SScriptedGameSession& game = session != nullptr ? *session : m_Game;
        m_Client->SetServerPort(game.Transport.Port());
        m_Client->Start();
        ASSERT_TRUE(game.Transport.Accept());
    }

    static std::string TakeNotices() { return CGame::Inst()->TakeLog(CHANNEL_NOTICE); }

    CScopedSettingsStore m_Settings;
    CGameClient* m_Client = CGameClient::Inst();
    SScriptedGameSession m_Game;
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
    m_Game.AnswerLogin(LoginAnswerBytes(0, 0, PlayerBlockBytes(41, 1, "Veteran", 1234)));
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
    m_Game.AnswerLogin(LoginAnswerBytes(refusal.Result, 0, std::string()));
    StartAndAccept();
    // The frame that shows the notice has stopped the client too.
    ASSERT_TRUE(
        Frames([&] { return !g_logStream[CHANNEL_NOTICE].str().empty() || m_Client->GetConn() == nullptr; }));
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    const std::string expected
        = refusal.Key != nullptr ? std::string(CDictionary::Inst().GetValueByKey(refusal.Key)) + "\n" : "";
    EXPECT_EQ(TakeNotices(), expected);
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    // The server sees the client go.
    ASSERT_TRUE(WaitFor([&] { return m_Game.Transport.IsEnded(); }));
}

INSTANTIATE_TEST_SUITE_P(Results, RefusedLogin,
    ::testing::Values(
        SRefusal { 1, "verification_error" }, SRefusal { 2, "already_online" }, SRefusal { 7, nullptr }));

TEST_F(GameClientOverLoopback, BrokenPlayerDataIsAFailedLogin)
{
    // A profession without rule data, then (on the next login) a block cut inside its
    // base record: neither builds a player.
    for (const std::string& block :
        { PlayerBlockBytes(5, 9, "Nobody", 0), PlayerBlockBytes(5, 1, "Cut", 0).substr(0, 100) }) {
        SScriptedGameSession game;
        game.AnswerLogin(LoginAnswerBytes(0, 0, block));
        StartAndAccept(&game);
        ASSERT_TRUE(Frames([&] { return m_Client->GetConn() == nullptr; }));
        EXPECT_EQ(TakeNotices(), std::string(CDictionary::Inst().GetValueByKey("Requset_failure")) + "\n");
        EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    }
}

TEST_F(GameClientOverLoopback, AKickOutEndsTheSessionInTheFrameItArrives)
{
    m_Game.AnswerLogin(LoginAnswerBytes(0, 0, PlayerBlockBytes(41, 1, "Veteran", 0)));
    StartAndAccept();
    ASSERT_TRUE(Frames([] { return CPlayer::GetMainPlayer() != nullptr; }));

    m_Game.Server.CloseAllConn();
    ASSERT_TRUE(
        Frames([&] { return m_Client->GetConn() == nullptr || CPlayer::GetMainPlayer() == nullptr; }));
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr) << "the kick-out destroyed the player in the same frame";
    // The client logs in again on a new connection.
    SScriptedGameSession again;
    again.AnswerLogin(LoginAnswerBytes(0, 0, PlayerBlockBytes(42, 1, "Again", 0)));
    StartAndAccept(&again);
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
    // The peer's accept queue is full, so the connect stays pending until it is served.
    SFullLoopbackPeer full;
    m_Client->SetServerPort(full.Peer.Port());
    m_Client->Start();
    m_Client->Start();
    // Take the connection that filled the queue; the pending one gets in, and is up
    // before the next frame: the second press's request must not be waiting for it.
    ASSERT_TRUE(full.Peer.Accept());
    full.Peer.CloseConn();
    ASSERT_TRUE(full.Peer.Accept());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string got;
    for (int i = 0; i < 200 && got.size() < 2 * sizeof(CC2S_Login); ++i) {
        m_Client->Update(1);
        got += full.Peer.Receive(2 * sizeof(CC2S_Login) - got.size(), 2);
    }
    EXPECT_EQ(got.size(), sizeof(CC2S_Login)) << "exactly one login request";
}

// A stored time of 0 keeps the default: a server that takes its time over the login (this
// one never answers it) is not cut off at once.
TEST_F(GameClientOverLoopback, AStoredLoginTimeoutOfZeroKeepsTheDefault)
{
    CSettingsStore::Inst().SetDouble(CGameClient::LoginTimeoutKey, 0.0);
    bool connected = false;
    bool timedOut = false;
    m_Client->SetConnectWatcher(
        [&](CGameClient::EConnectEvent event, const std::string&, const std::string&) {
            connected |= event == CGameClient::CONNECT_DONE;
            timedOut |= event == CGameClient::LOGIN_TIMED_OUT;
        });
    StartAndAccept();
    ASSERT_TRUE(Frames([&] { return connected; }));
    EXPECT_FALSE(Frames([this] { return m_Client->GetConn() == nullptr; }, 300)) << "closed before the default";
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(Logins(), 1u);
}

// A login sent again over the live connection gets the whole time for its own answer (the
// server answers neither).
TEST_F(GameClientOverLoopback, ALoginSentAgainWaitsTheWholeTimeAgain)
{
    const std::chrono::milliseconds timeout(600);
    CSettingsStore::Inst().SetDouble(CGameClient::LoginTimeoutKey, 0.6);
    std::chrono::steady_clock::time_point connected;
    m_Client->SetConnectWatcher([&](CGameClient::EConnectEvent event, const std::string&, const std::string&) {
        if (event == CGameClient::CONNECT_DONE)
            connected = std::chrono::steady_clock::now();
    });
    StartAndAccept();
    ASSERT_TRUE(Frames([this] { return Logins() == 1u; }));
    std::this_thread::sleep_until(connected + timeout / 2);
    const auto again = std::chrono::steady_clock::now();
    m_Client->Start();
    // Read after the frame that closed it: never earlier than the close itself.
    ASSERT_TRUE(Frames([this] { return m_Client->GetConn() == nullptr; }));
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - again);
    EXPECT_GE(waited.count(), timeout.count());
    EXPECT_EQ(Logins(), 2u);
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

TEST_F(GameClientOverLoopback, TheConnectWatcherHearsWhereAndWhyOfEachConnect)
{
    std::vector<std::string> heard;
    m_Client->SetConnectWatcher(
        [&heard](CGameClient::EConnectEvent event, const std::string& where, const std::string& reason) {
            heard.push_back(std::to_string(event) + " " + where + (reason.empty() ? "" : " " + reason));
        });
    CLoopbackPeer refusing(false);
    const std::string refused = "127.0.0.1:" + std::to_string(refusing.Port());
    m_Client->SetServerPort(refusing.Port());
    m_Client->Start();
    ASSERT_TRUE(Frames([&] { return m_Client->GetConn() == nullptr; }));
    EXPECT_EQ(heard, (std::vector<std::string> { "0 " + refused, "2 " + refused + " Connection refused" }));

    heard.clear();
    const std::string served = "127.0.0.1:" + std::to_string(m_Game.Transport.Port());
    m_Game.AnswerLogin(LoginAnswerBytes(0, 0, PlayerBlockBytes(41, 1, "Veteran", 0)));
    StartAndAccept();
    ASSERT_TRUE(Frames([] { return CPlayer::GetMainPlayer() != nullptr; }));
    // Logging in again on the connection that is up is no new connect.
    m_Client->Start();
    m_Game.Server.CloseAllConn();
    ASSERT_TRUE(Frames([&] { return m_Client->GetConn() == nullptr; }));
    EXPECT_EQ(heard, (std::vector<std::string> { "0 " + served, "1 " + served, "3 " + served }));
}

TEST_F(GameClientOverLoopback, AFailedConnectOfAnotherConnectionIsIgnored)
{
    SFullLoopbackPeer full;
    m_Client->SetServerPort(full.Peer.Port());
    m_Client->Start();
    CServerConnection* current = m_Client->GetConn();
    // A report that outlived its own connection names one that is no longer current.
    CServerConnection stale;
    m_Client->OnConnectFailed(&stale);
    m_Client->OnConnectFailed(nullptr);
    m_Client->Update(1);
    EXPECT_EQ(m_Client->GetConn(), current);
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
    m_Game.AnswerLogin(LoginAnswerBytes(0, 0, PlayerBlockBytes(9, 1, "Late", 0)));
    StartAndAccept();
    ASSERT_TRUE(Frames([] { return CPlayer::GetMainPlayer() != nullptr; }));
}

} // namespace
