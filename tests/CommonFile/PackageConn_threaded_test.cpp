/*
 * Runs the package layer over real loopback TCP connections, with a test peer playing the other
 * end. On the client side, notices and packages are queued until the test thread calls Frame,
 * which dispatches them into a log and then flushes what was sent. On the listener side nobody
 * calls a frame: a handler made for the connection answers from the network thread. The tests
 * compare the log or the bytes the peer receives, and join the manager before the final checks.
 */
#include "CommonFile/CPackageConn.h"
#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CPackageConnListener.h"
#include "CommonFile/CTCPConnectionMgr.h"
#include "CommonFile/TPackageCopy.h"
#include "support/FullLoopbackPeer.h"
#include "support/LoopbackPeer.h"
#include "support/PackageBytes.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Events = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

#pragma pack(push, 1)
// Eight bytes in all: a 4-byte header and a 4-byte value. The type number 1 must match the one
// Number() passes to PackageBytes, or the handlers registered for SNumber would not get these
// packages.
struct SNumber
{
    uint16_t Length;
    uint16_t Type;
    uint32_t Value;
    static uint16_t GetTypeID() { return 1; }
};
#pragma pack(pop)

std::string Number(uint32_t value)
{
    return PackageBytes(1, std::string(reinterpret_cast<const char*>(&value), 4));
}

const std::string Hello = PackageBytes(2, "hello");

// The client's side: sends Hello when connected, records the rest. Every notice must
// arrive on the thread that runs Update.
class CClientConn : public CPackageConn
{
public:
    CClientConn()
        : CPackageConn(4)
        , m_MainThread(std::this_thread::get_id())
    {
        // The cast turns a pointer to a member of this class into one of the base, so it may only
        // be called on an object that really is a CClientConn.
        RegisterPackageFunc<SNumber>(static_cast<PackageFunc>(&CClientConn::OnNumber));
    }

    void OnConnected() override
    {
        Record("connected");
        Send(Hello.data(), static_cast<int>(Hello.size()));
    }
    void OnDisconnected() override { Record("disconnected"); }
    void OnConnectFailed() override { Record("failed"); }

    // One frame of the main loop.
    void Frame()
    {
        Update();
        FlushSendBuf();
    }

    Events Log;
    bool OffMainThread = false;

private:
    void OnNumber(const void* package)
    {
        TPackageCopy<SNumber> n(package);
        Record(std::to_string(n->Value));
    }
    void Record(const std::string& what)
    {
        // The flag is sticky: one notice on a foreign thread sets it for good, however many
        // correct ones follow. The reference thread is the one that constructed the object.
        OffMainThread |= std::this_thread::get_id() != m_MainThread;
        Log.push_back(what);
    }

    std::thread::id m_MainThread;
};

// The wait itself drives the connection, since each poll runs a frame. The count is the total
// length of the log, not the number of new entries: with "connected" already logged, asking for 5
// waits for four more.
bool FramesUntil(CClientConn& conn, size_t events, int timeoutMs = 5000)
{
    return WaitFor(
        [&] {
            conn.Frame();
            return conn.Log.size() >= events;
        },
        timeoutMs);
}

TEST(PackageConnOverLoopback, ALifeFromConnectToThePeersClose)
{
    CLoopbackPeer peer;
    CClientConn conn;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&conn);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(FramesUntil(conn, 1));
    // OnConnected queued Hello during Update, and the same frame flushed it, so no further frame
    // is needed before the peer can read it.
    EXPECT_EQ(peer.Receive(Hello.size()), Hello);

    // Byte by byte, so that the packages cross many reads.
    const std::string stream = Number(1) + Number(2) + Number(3);
    for (char c : stream) {
        ASSERT_TRUE(peer.Send(std::string(1, c)));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Five of the eight bytes, so the header is complete but the value is not. No "4" may appear
    // in the log.
    peer.Send(Number(4).substr(0, 5)); // the server closes in the middle of a package
    peer.CloseConn();
    ASSERT_TRUE(FramesUntil(conn, 5));
    mgr.Join();
    EXPECT_EQ(conn.Log, (Events { "connected", "1", "2", "3", "disconnected" }));
    EXPECT_FALSE(conn.OffMainThread);
}

TEST(PackageConnOverLoopback, RefusedConnectReachesTheMainThread)
{
    CLoopbackPeer peer(false);
    CClientConn conn;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&conn);
    // A refused connect still returns 0 here, because the outcome is only known later and comes as
    // a notice through Update.
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(FramesUntil(conn, 1));
    mgr.Join();
    EXPECT_EQ(conn.Log, (Events { "failed" }));
    EXPECT_FALSE(conn.OffMainThread);
}

TEST(PackageConnOverLoopback, StoppingDuringAPendingConnectDoesNotWait)
{
    SFullLoopbackPeer full;
    CClientConn conn;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&conn);
    ASSERT_EQ(mgr.Connect("127.0.0.1", full.Peer.Port()), 0);
    conn.Frame();
    // The client's stop: close, dispatch what is left, flush, join.
    const Clock::time_point start = Clock::now();
    conn.Close();
    // Close leaves its "disconnected" notice to be dispatched, so one more frame has to run before
    // the log can show it.
    conn.Frame();
    mgr.Join();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 1000);
    // Accepting now gives the abandoned connect a chance to complete after all, and the frame that
    // follows would log a late notice if one had been queued.
    full.Peer.Accept(100);
    conn.Frame();
    EXPECT_EQ(conn.Log, (Events { "disconnected" })) << "no connected and no failed notice after the stop";
}

TEST(PackageConnOverLoopback, APeerThatAcceptsLateStillGetsTheFirstSend)
{
    CLoopbackPeer peer;
    CClientConn conn;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&conn);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    // The system completes the handshake for a listening socket before the program accepts, so
    // "connected" can arrive while the peer has not called Accept yet.
    ASSERT_TRUE(FramesUntil(conn, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(peer.Accept());
    EXPECT_EQ(peer.Receive(Hello.size()), Hello);
    ASSERT_TRUE(peer.Send(Number(9)));
    ASSERT_TRUE(FramesUntil(conn, 2));
    conn.Close();
    std::string rest;
    EXPECT_TRUE(peer.ReceiveToEnd(rest));
    conn.Frame();
    mgr.Join();
    EXPECT_EQ(conn.Log, (Events { "connected", "9", "disconnected" }));
}

TEST(PackageConnOverLoopback, AFramesSendsArriveTogetherAndInOrder)
{
    CLoopbackPeer peer;
    CClientConn conn;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&conn);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(FramesUntil(conn, 1));
    const std::string a = Number(5);
    const std::string b = Number(6);
    conn.Send(a.data(), static_cast<int>(a.size()));
    conn.Send(b.data(), static_cast<int>(b.size()));
    // No frame runs after the two sends, so this explicit flush is what puts them on the wire.
    // Hello went out earlier, with the frame that reported the connect, and must therefore come
    // first.
    conn.FlushSendBuf();
    EXPECT_EQ(peer.Receive(Hello.size() + a.size() + b.size()), Hello + a + b);
    conn.Close();
    conn.Frame();
    mgr.Join();
}

// The server's side over the same transport: a listener whose handlers answer every
// number with the next one.
class CEchoHandler : public CPackageConnHandler
{
public:
    CEchoHandler(CPackageConnListener* listener, IConnection* c, std::atomic<int>* alive)
        : CPackageConnHandler(listener, c)
        , m_Alive(alive)
    {
        // The counter is atomic because handlers come and go on the network thread while the test
        // thread reads it.
        ++*m_Alive;
    }
    ~CEchoHandler() override { --*m_Alive; }

    void OnNumber(const void* package)
    {
        TPackageCopy<SNumber> n(package);
        const std::string answer = Number(n->Value + 1);
        Send(answer.data(), static_cast<int>(answer.size()));
    }

private:
    std::atomic<int>* m_Alive;
};

class CEchoListener : public CPackageConnListener
{
public:
    CEchoListener()
        : CPackageConnListener(4)
    {
        // The registered function belongs to the handler class, not to the listener. This holds
        // only as long as CreateHandler returns CEchoHandler objects.
        RegisterPackageFunc<SNumber>(static_cast<PackageFunc>(&CEchoHandler::OnNumber));
    }
    // The new handler is not deleted here. The tests expect Alive to be back at 0 once the
    // connection has ended and the manager is joined.
    CPackageConnHandler* CreateHandler(IConnection* c) override { return new CEchoHandler(this, c, &Alive); }

    std::atomic<int> Alive { 0 };
};

TEST(PackageListenerOverLoopback, AnswersOnTheNetworkThreadAndLetsGoOnClose)
{
    CLoopbackPeer peer;
    CEchoListener listener;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&listener);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.Accept());
    const std::string stream = Number(10) + Number(20);
    // Three bytes end inside the 4-byte header, so the listener must keep them until the rest
    // arrives.
    ASSERT_TRUE(peer.Send(stream.substr(0, 3)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(peer.Send(stream.substr(3)));
    // Two answers of 8 bytes each: 10 comes back as 11 and 20 as 21.
    EXPECT_EQ(peer.Receive(16), Number(11) + Number(21));
    peer.CloseConn();
    mgr.Join();
    EXPECT_EQ(listener.Alive.load(), 0) << "the listener's reference was dropped";
}

TEST(PackageListenerOverLoopback, CloseAllConnEndsTheConnection)
{
    CLoopbackPeer peer;
    CEchoListener listener;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&listener);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.Accept());
    // The peer's Accept can return before the network thread has created the handler. Closing
    // earlier could find no connection to close.
    ASSERT_TRUE(WaitFor([&] { return listener.Alive.load() == 1; }));
    listener.CloseAllConn();
    std::string rest;
    EXPECT_TRUE(peer.ReceiveToEnd(rest));
    mgr.Join();
    EXPECT_EQ(listener.Alive.load(), 0);
}

} // namespace
