// The whole client headless, logged in and on its main screen, against a server that
// breaks every rule of the protocol. Each scenario ends within 30 s, the notices it
// raises bounded in every frame, no frame far longer than the same run's frames that
// apply an ordinary burst, the client still standing (the sanitizers watch every byte)
// and, once the server has gone, able to log in again on a fresh connection. What the
// frames take in time is measured by bench/message_flood.cpp.
#include "app/CAppDelegate.h"
#include "app/CGameClient.h"
#include "app/CLoginPanel.h"
#include "app/CMainPanel.h"
#include "app/HelloWorld.h"
#include "uikit/CInfoMgr.h"
#include "uikit/CLoadContext.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "data/ECharAttribute.h"
#include "engine/CFrameDriver.h"
#include "engine/CLogger.h"
#include "engine/CSceneNode.h"
#include "model/CPlayer.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/SceneBattleMessages.h"
#include "support/LoopbackPeer.h"
#include "support/PackageBytes.h"
#include "support/ScopedSettingsStore.h"
#include "support/ScriptedGameServer.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <netinet/tcp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

// The sanitizers' count of the bytes the program holds; absent in a plain build.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

using Clock = std::chrono::steady_clock;

// Server message type ids are 0 to 94.
constexpr unsigned SERVER_TYPES = 95;
constexpr unsigned START_MONEY = 100;
constexpr auto SCENARIO_LIMIT = std::chrono::seconds(30);
// The ordinary burst every run applies first, a tenth of the flood, and how much longer
// than it the longest frame of a scenario may take: the flood, applied in one frame,
// takes some seven times as long, and the load of the machine slows both alike; a cost
// that grows faster than the messages (as the notices' did before they were bounded,
// when the flood held one frame for some 20 s) goes far past it.
constexpr unsigned BURST = 10000;
constexpr unsigned STARVED = 50;
constexpr unsigned BASE_MONEY = START_MONEY + BURST;
// What a scenario may leave held once applied: the receive buffers keep the capacity
// the largest burst needed, a battle its stack.
constexpr size_t MEMORY_GROWTH = 4u << 20;

bool Sanitized()
{
    return &__sanitizer_get_current_allocated_bytes != nullptr;
}

size_t HeapInUse()
{
    return Sanitized() ? __sanitizer_get_current_allocated_bytes() : mallinfo2().uordblks;
}

std::string Money(int delta)
{
    CS2C_ModifyMoney msg;
    std::memset(static_cast<void*>(&msg), 0, sizeof msg);
    msg.m_nDelta = delta;
    return MessageBytes(msg);
}

std::string Moneys(unsigned n)
{
    std::string bytes;
    for (unsigned i = 0; i < n; ++i)
        bytes += Money(1);
    return bytes;
}

std::string RandomBytes(std::mt19937& rng, size_t n)
{
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng() & 0xFF);
    return bytes;
}

// A fighter record of create type 0 in the given slot: alive, without a single skill.
std::string IdleFighter(unsigned char slot, const char* name)
{
    std::string bytes;
    bytes += '\0';
    bytes += static_cast<char>(slot);
    char fixedName[CCharacter::NAME_SIZE] = {};
    std::strncpy(fixedName, name, sizeof fixedName - 1);
    bytes.append(fixedName, sizeof fixedName);
    const uint16_t professionAndLevel[2] = { 0, 1 };
    bytes.append(reinterpret_cast<const char*>(professionAndLevel), sizeof professionAndLevel);
    int32_t attrs[CHAR_ATTR_COUNT] = {};
    attrs[CHAR_ATTR_HP] = 1000;
    bytes.append(reinterpret_cast<const char*>(attrs), sizeof attrs);
    bytes.append(2, '\0'); // the skill list's end
    return bytes;
}

std::string NeverEndingBattle()
{
    CS2C_StartBattle start;
    std::memset(static_cast<void*>(&start), 0, sizeof start);
    start.m_nFighterCount = 2;
    start.m_nSeed = 99;
    return MessageBytes(start, IdleFighter(0, "Still") + IdleFighter(3, "Stone"));
}

// 1,000 idle battles against the sample's enemies 1 and 2, each replacing the one before:
// the player's character against two enemies, the last start's parameter 1 being 1000.
std::string BattleStarts()
{
    std::string bytes;
    for (unsigned short i = 1; i <= 1000; ++i) {
        CS2C_StartBattle start;
        std::memset(static_cast<void*>(&start), 0, sizeof start);
        start.m_nFighterCount = 3;
        start.m_nParam[1] = i;
        start.m_nSeed = i;
        // Create type 1, the player's character, in slot 0; create type 3, an enemy by
        // its id, in slots 3 and 4.
        const unsigned char fighters[] = { 1, 0, 3, 3, 1, 0, 3, 4, 2, 0 };
        bytes += MessageBytes(start, std::string(reinterpret_cast<const char*>(fighters), sizeof fighters));
    }
    return bytes;
}

bool LastBattleStarted()
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    return player != nullptr && player->GetBattle() != nullptr && player->GetBattle()->GetParam16(1) == 1000;
}

// What a scenario's server sends on its accepted connection, from its own thread.
using Sender = std::function<void(CLoopbackPeer&)>;

struct SScenario
{
    const char* Name;
    Sender Send;
    // What the client must have applied before the server goes; null: nothing.
    std::function<bool()> Applied;
    // The server's end: a reset instead of an orderly close.
    bool Reset = false;
};

// Test names and failures show the scenario by its name.
void PrintTo(const SScenario& scenario, std::ostream* out)
{
    *out << scenario.Name;
}

bool MoneyIs(unsigned money)
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    return player != nullptr && player->GetMoney() == money;
}

class HostileServer : public ::testing::TestWithParam<SScenario>
{
protected:
    void SetUp() override
    {
        CFrameDriver::Inst().Reset();
        CLogger::Inst().Clear();
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        m_Client->SetServerAdress("127.0.0.1");
        m_Client->SetServerPort(m_Peer.Port());
        m_Client->SetAccount("alice");
        m_Client->SetPassword("secret");
        ASSERT_TRUE(CAppDelegate::ApplicationDidFinishLaunching());
        ASSERT_TRUE(Pump([] { return CLoginPanel::Inst() && CLoginPanel::Inst()->IsVisible(); }));
        LogIn(7);
        // The ordinary burst: every frame that applies it, summed, as it may take more
        // than one.
        ASSERT_TRUE(m_Peer.Send(Moneys(BURST)));
        m_Total = Clock::duration::zero();
        ASSERT_TRUE(Pump([] { return MoneyIs(BASE_MONEY); }));
        m_Burst = m_Total;
        m_Longest = Clock::duration::zero();
        m_MostShown = m_MostQueued = 0;
    }

    void TearDown() override
    {
        m_Client->Stop();
        // Screen loads the bytes started end before the scene goes.
        Pump([] { return CLoadContext::Live() == CLoadContext::GetPoolSize(); }, 10);
        HelloWorld::Shutdown();
        CFrameDriver::Inst().Reset();
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    }

    // Frames of 1/60 s with a little real time between them, until pred holds; false
    // after the time-out. At least `frames` frames run. Records the longest frame, the
    // frames' sum and the most notices shown and waiting after any frame.
    template <class F> bool Pump(F pred, int frames = 0, Clock::duration timeout = std::chrono::seconds(20))
    {
        const auto deadline = Clock::now() + timeout;
        for (int i = 0;; ++i) {
            if (i >= frames && pred())
                return true;
            if (Clock::now() >= deadline)
                return false;
            const auto begin = Clock::now();
            CFrameDriver::Inst().Frame(1.0f / 60.0f);
            const auto took = Clock::now() - begin;
            m_Longest = std::max(m_Longest, took);
            m_Total += took;
            if (CInfoMgr* notices = CInfoMgr::Inst()) {
                m_MostShown = std::max(m_MostShown, notices->GetShownCount());
                m_MostQueued = std::max(m_MostQueued, notices->GetQueuedCount());
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // A login on the peer's next connection, answered with a player of that id.
    void LogIn(unsigned id)
    {
        m_Client->Start();
        ASSERT_TRUE(m_Peer.Accept());
        // The request leaves once a frame has seen the connection up.
        std::string login;
        ASSERT_TRUE(Pump([&] {
            login += m_Peer.Receive(sizeof(CC2S_Login) - login.size(), 5);
            return login.size() == sizeof(CC2S_Login);
        }));
        ASSERT_TRUE(m_Peer.Send(LoginAnswerBytes(0, 0, PlayerBlockBytes(id, 1, "Target", START_MONEY))));
        ASSERT_TRUE(Pump([id] {
            return CPlayer::GetMainPlayer() && CPlayer::GetMainPlayer()->GetPlayerID() == id
                && CMainPanel::Inst() && CMainPanel::Inst()->IsVisible();
        }));
        m_Longest = Clock::duration::zero();
    }

    CScopedSettingsStore m_Settings;
    CGameClient* m_Client = CGameClient::Inst();
    CLoopbackPeer m_Peer;
    Clock::duration m_Longest = Clock::duration::zero();
    Clock::duration m_Total = Clock::duration::zero();
    Clock::duration m_Burst = Clock::duration::zero();
    size_t m_MostShown = 0;
    size_t m_MostQueued = 0;
};

TEST_P(HostileServer, EndsInTimeWithoutAStarvedFrameAndTheClientLogsInAgain)
{
    const SScenario& scenario = GetParam();
    const auto begin = Clock::now();
    const size_t heap = HeapInUse();
    std::atomic<bool> sent { false };
    std::atomic<bool> end { false };
    std::thread server([&] {
        scenario.Send(m_Peer);
        sent = true;
        while (!end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (scenario.Reset)
            m_Peer.Reset();
        else
            m_Peer.CloseConn();
    });
    // The client takes in everything, unless the bytes made it end the session itself.
    const bool applied = Pump(
        [&] { return m_Client->GetConn() == nullptr || (sent && (!scenario.Applied || scenario.Applied())); },
        0, SCENARIO_LIMIT);
    const size_t grown = HeapInUse() > heap ? HeapInUse() - heap : 0;
    end = true;
    const bool ended = Pump([&] { return m_Client->GetConn() == nullptr; }, 0, SCENARIO_LIMIT);
    server.join();
    ASSERT_TRUE(applied) << scenario.Name << ": not applied in time";
    ASSERT_TRUE(ended) << scenario.Name << ": the client still holds the connection";
    EXPECT_LT(Clock::now() - begin, SCENARIO_LIMIT) << scenario.Name;
    EXPECT_LE(m_Longest, STARVED * m_Burst)
        << scenario.Name << ": longest frame "
        << std::chrono::duration_cast<std::chrono::microseconds>(m_Longest).count() << " us, the burst "
        << std::chrono::duration_cast<std::chrono::microseconds>(m_Burst).count() << " us";
    EXPECT_LE(m_MostShown, CInfoMgr::MAX_SHOWN);
    EXPECT_LE(m_MostQueued, CInfoMgr::MAX_QUEUED);
    EXPECT_LT(grown, MEMORY_GROWTH) << scenario.Name;
    LogIn(8);
}

Sender Bytes(std::string bytes)
{
    return [bytes](CLoopbackPeer& peer) { peer.Send(bytes); };
}

bool BattleCapLogged()
{
    for (const std::string& line : CLogger::Inst().Lines())
        if (line.find("no winner after 1000 rounds") != std::string::npos)
            return true;
    return false;
}

std::vector<SScenario> Scenarios()
{
    std::mt19937 rng(20240611);
    std::vector<SScenario> all;

    all.push_back({ "RandomBytes", Bytes(RandomBytes(rng, 256 * 1024)), nullptr });

    // Every type, its body cut to a few bytes: the handlers read zeros past them.
    std::string truncated;
    for (unsigned type = 0; type < SERVER_TYPES; ++type)
        for (size_t cut : { 0u, 1u, 3u, 7u, 20u })
            truncated += PackageBytes(static_cast<uint16_t>(type), RandomBytes(rng, cut));
    all.push_back({ "TruncatedPackages", Bytes(truncated), nullptr });

    // Lengths 0 and 1 would read as queue markers and 65535 is above the largest
    // package; each is a framing error that drops the rest of its read.
    for (const unsigned length : { 0u, 1u, 65535u }) {
        std::string bytes;
        bytes += static_cast<char>(length & 0xFF);
        bytes += static_cast<char>(length >> 8);
        bytes += RandomBytes(rng, 64);
        all.push_back({ length == 0 ? "LengthZero"
                : length == 1       ? "LengthOne"
                                    : "Length65535",
            Bytes(bytes), nullptr });
    }

    std::string unknown;
    for (const unsigned type : { 95u, 96u, 99u, 100u, 1000u, 40000u, 65535u })
        unknown += PackageBytes(static_cast<uint16_t>(type), RandomBytes(rng, 16));
    all.push_back({ "UnknownIds", Bytes(unknown + Money(5)), [] { return MoneyIs(BASE_MONEY + 5); } });

    // Every known type with random bodies of random lengths, a few rounds over, up to the
    // largest package.
    std::string bodies;
    for (int round = 0; round < 4; ++round)
        for (unsigned type = 0; type < SERVER_TYPES; ++type)
            bodies += PackageBytes(static_cast<uint16_t>(type), RandomBytes(rng, rng() % 600));
    bodies += PackageBytes(0, RandomBytes(rng, 65533 - 2));
    all.push_back({ "KnownIdsRandomBodies", Bytes(bodies), nullptr });

    all.push_back({ "AFloodOf100000Messages", Bytes(Moneys(10 * BURST)),
        [] { return MoneyIs(BASE_MONEY + 10 * BURST); } });

    std::string stream;
    for (int i = 0; i < 50; ++i)
        stream += Money(2);
    all.push_back({ "OneBytePerWrite",
        [stream](CLoopbackPeer& peer) {
            const int on = 1;
            ::setsockopt(peer.Socket(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            for (char c : stream) {
                peer.Send(std::string(1, c));
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        },
        [] { return MoneyIs(BASE_MONEY + 100); } });

    const std::string half = Money(3).substr(0, 5);
    all.push_back({ "CloseMidPackage", Bytes(Money(3) + half), [] { return MoneyIs(BASE_MONEY + 3); } });
    all.push_back(
        { "ResetMidPackage", Bytes(Money(4) + half), [] { return MoneyIs(BASE_MONEY + 4); }, true });

    // Two fighters who cannot act: the battle would never end, and takes no time.
    all.push_back({ "ANeverEndingBattle", Bytes(NeverEndingBattle()), BattleCapLogged });
    // A flood of battle starts, most of them in one frame.
    all.push_back({ "AThousandBattleStarts", Bytes(BattleStarts()), LastBattleStarted });
    return all;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HostileServer, ::testing::ValuesIn(Scenarios()),
    [](const ::testing::TestParamInfo<SScenario>& info) { return std::string(info.param.Name); });

} // namespace
