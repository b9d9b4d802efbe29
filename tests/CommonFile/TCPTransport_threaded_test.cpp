/*
 * Checks the TCP transport against a loopback peer, using a recorder that stands in for both
 * layers above it. The manager connects on its own thread and reports the outcome through Accept;
 * the recorder then returns itself as the connection's handler and receives the reads and the
 * close. Test and network thread share the recorder's state under its lock, so the tests read
 * copies. Most checks wait for an event, join the manager and then compare the whole event list,
 * so that a surplus call would show as well.
 */
#include "CommonFile/CLockGuard.h"
#include "CommonFile/CTCPConnection.h"
#include "CommonFile/CTCPConnectionMgr.h"
#include "CommonFile/IConnectionAcceptHandler.h"
#include "CommonFile/IConnectionHandler.h"
#include "CommonFile/ILock.h"
#include "support/FullLoopbackPeer.h"
#include "support/LoopbackPeer.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Events = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// Both layers above the transport in one object, recording every call.
class CRecorder : public IConnectionAcceptHandler, public IConnectionHandler
{
public:
    CRecorder()
        : m_Lock(ILock::CreateLock())
    {
    }

    IConnectionHandler* Accept(IConnection* c) override
    {
        // Accept takes the lock itself, unlike OnRecv and OnClose, which are entered with it held.
        const CLockGuard guard(*this);
        m_Conn = c;
        m_Events.push_back(c != nullptr ? "accept" : "accept null");
        return c != nullptr ? this : nullptr;
    }
    void Lock() override { m_Lock->Lock(); }
    void Unlock() override { m_Lock->Unlock(); }

    // Lock held by the transport.
    void OnRecv(const char* data, int len) override
    {
        m_Bytes.append(data, static_cast<size_t>(len));
        m_ReadSizes.push_back(len);
        // Reads in a row count as one "recv", because TCP may split the same bytes differently on
        // each run. The sizes of the single reads stay in m_ReadSizes.
        if (m_Events.empty() || m_Events.back() != "recv")
            m_Events.push_back("recv");
    }
    void OnClose() override
    {
        // From here on WithConnection skips its function, so a closed connection is not used
        // again.
        m_Conn = nullptr;
        m_Events.push_back("close");
    }

    // The result is built before the guard lets go. The getters below return by value, so callers
    // get a copy that the network thread cannot change under them.
    template <class F> auto Locked(F fn) -> decltype(fn())
    {
        const CLockGuard guard(*this);
        return fn();
    }
    Events GetEvents()
    {
        return Locked([this] { return m_Events; });
    }
    std::string GetBytes()
    {
        return Locked([this] { return m_Bytes; });
    }
    std::vector<int> GetReadSizes()
    {
        return Locked([this] { return m_ReadSizes; });
    }

    // Runs fn(connection) under the lock while the connection is still the layer's.
    template <class F> void WithConnection(F fn)
    {
        // The lock is held for as long as fn runs, even if it blocks in Send. If the connection is
        // gone, fn is skipped silently, so callers that need to know must have fn set a flag.
        const CLockGuard guard(*this);
        if (m_Conn != nullptr)
            fn(m_Conn);
    }
    void Disconnect()
    {
        WithConnection([this](IConnection* c) {
            c->Disconnect();
            // Cleared under the same lock as the disconnect, since the test expects no OnClose
            // after it that would do so. A second Disconnect then does nothing.
            m_Conn = nullptr;
        });
    }

private:
    std::unique_ptr<ILock> m_Lock;
    IConnection* m_Conn = nullptr;
    Events m_Events;
    std::string m_Bytes;
    std::vector<int> m_ReadSizes;
};

unsigned short PortOf(const sockaddr_in& addr)
{
    return ntohs(addr.sin_port);
}

// This process's end of the connection whose other end is peerSocket, or -1.
int OwnEndOf(int peerSocket)
{
    // Seen from the peer, the far address is our own end and the near one is the peer's. With our
    // port 40000 and the peer's 5000, the descriptor sought has local port 40000 and remote port
    // 5000.
    sockaddr_in far {};
    sockaddr_in near {};
    socklen_t size = sizeof far;
    if (::getpeername(peerSocket, reinterpret_cast<sockaddr*>(&far), &size) != 0
        || ::getsockname(peerSocket, reinterpret_cast<sockaddr*>(&near), &size) != 0)
        return -1;
    // Descriptors 0 to 2 are the standard streams. Numbers that are closed or are no sockets fail
    // getsockname and are passed over; an end numbered 1024 or higher would not be found.
    for (int fd = 3; fd < 1024; ++fd) {
        sockaddr_in local {};
        sockaddr_in remote {};
        socklen_t n = sizeof local;
        if (fd != peerSocket && ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &n) == 0
            && local.sin_family == AF_INET && ::getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &n) == 0
            && PortOf(local) == PortOf(far) && PortOf(remote) == PortOf(near))
            return fd;
    }
    return -1;
}

int ElapsedMs(Clock::time_point since)
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// A manager reporting to a recorder.
class TCPTransport : public ::testing::Test
{
protected:
    TCPTransport() { Mgr.SetHandler(&Rec); }

    // Connects to the peer and waits until both ends have the connection.
    bool Open(CLoopbackPeer& peer)
    {
        // Connect only starts the attempt, so its 0 does not mean connected. The last step is met
        // by any recorded event, including one left from an earlier connect on the same recorder.
        return Mgr.Connect("127.0.0.1", peer.Port()) == 0 && peer.Accept()
            && WaitFor([this] { return !Rec.GetEvents().empty(); });
    }

    // The recorder is declared before the manager that points to it, so it is destroyed after it.
    CRecorder Rec;
    CTCPConnectionMgr Mgr;
};

TEST_F(TCPTransport, RefusedConnectGivesOneAcceptNullAndNothingElse)
{
    CLoopbackPeer peer(false);
    ASSERT_EQ(Mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(WaitFor([&] { return !Rec.GetEvents().empty(); }));
    Mgr.Join();
    EXPECT_EQ(Rec.GetEvents(), (Events { "accept null" }));
    EXPECT_EQ(Mgr.GetConnectError(), "Connection refused");
}

TEST(TCPConnectionMgr, AnAddressThatIsNotDottedIPv4FailsLikeARefusedConnect)
{
    // One case each for a host name, a part above 255, a missing part and an empty text. Connect
    // still returns 0 for them, and the failure arrives through the handler.
    for (const char* address : { "localhost", "256.0.0.1", "127.0.0", "" }) {
        CRecorder rec;
        CTCPConnectionMgr mgr;
        mgr.SetHandler(&rec);
        ASSERT_EQ(mgr.Connect(address, 1), 0);
        // No wait comes first: this failure must be reported even if Join follows at once, whereas
        // a connect still pending is given up without a report.
        mgr.Join();
        EXPECT_EQ(rec.GetEvents(), (Events { "accept null" })) << address;
        EXPECT_EQ(mgr.GetConnectError(), "not a dotted IPv4 address") << address;
    }
}

TEST(TCPConnectionMgr, ConnectWithoutAHandlerIsRefused)
{
    CTCPConnectionMgr mgr;
    EXPECT_NE(mgr.Connect("127.0.0.1", 1), 0);
}

TEST_F(TCPTransport, ReadsAreAtMost1024BytesInStreamOrder)
{
    CLoopbackPeer peer;
    ASSERT_TRUE(Open(peer));
    std::string sent;
    for (int i = 0; i < 3000; ++i)
        sent += static_cast<char>(i * 7);
    ASSERT_TRUE(peer.Send(sent));
    ASSERT_TRUE(WaitFor([&] { return Rec.GetBytes().size() >= sent.size(); }));
    EXPECT_EQ(Rec.GetBytes(), sent);
    const std::vector<int> sizes = Rec.GetReadSizes();
    // 3000 bytes in reads of at most 1024 take at least three, for example 1024 + 1024 + 952.
    EXPECT_GE(sizes.size(), 3u);
    for (int size : sizes)
        EXPECT_LE(size, CTCPConnection::RecvBufSize);
    Mgr.Join();
}

TEST_F(TCPTransport, RequestsDoNotWaitForNaglesDelay)
{
    CLoopbackPeer peer;
    ASSERT_TRUE(Open(peer));
    // Both ends live in this process, so the manager's socket can be found through the peer's and
    // its option read directly.
    const int own = OwnEndOf(peer.Socket());
    ASSERT_GE(own, 0);
    int on = 0;
    socklen_t size = sizeof on;
    ASSERT_EQ(::getsockopt(own, IPPROTO_TCP, TCP_NODELAY, &on, &size), 0);
    EXPECT_NE(on, 0);
    EXPECT_EQ(Mgr.GetConnectError(), "");
    Rec.Disconnect();
    Mgr.Join();
}

TEST_F(TCPTransport, PeerCloseIsToldOnceAfterTheLastRead)
{
    CLoopbackPeer peer;
    ASSERT_TRUE(Open(peer));
    ASSERT_TRUE(peer.Send("last words"));
    peer.CloseConn();
    // Three is exact however the text was split, because consecutive reads are recorded as one
    // event.
    ASSERT_TRUE(WaitFor([&] { return Rec.GetEvents().size() == 3; }));
    Mgr.Join();
    EXPECT_EQ(Rec.GetEvents(), (Events { "accept", "recv", "close" }));
    EXPECT_EQ(Rec.GetBytes(), "last words");
}

TEST_F(TCPTransport, DisconnectEndsAWaitingReadWithoutFurtherCalls)
{
    CLoopbackPeer peer;
    ASSERT_TRUE(Open(peer));
    Rec.Disconnect();
    std::string rest;
    EXPECT_TRUE(peer.ReceiveToEnd(rest)) << "the socket was shut down";
    // Bytes sent after the disconnect must not reach OnRecv, and the recorder's own disconnect
    // must not come back as a "close".
    peer.Send("too late");
    Mgr.Join();
    EXPECT_EQ(Rec.GetEvents(), (Events { "accept" }));
}

TEST_F(TCPTransport, SendWritesEveryByte)
{
    CLoopbackPeer peer;
    ASSERT_TRUE(Open(peer));
    // Far more than the socket buffers hold, so the write must wait for the reader.
    std::string big(4 << 20, '\0');
    // A period of 251 does not divide the usual power-of-two block sizes: a lost block of 1024
    // bytes shifts the pattern by 20 and shows in the comparison.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i % 251);
    std::string got;
    // The reader needs its own thread: Send returns only when the data is written, and with nobody
    // reading, the full buffers would block it for ever.
    std::thread reader([&] { got = peer.Receive(big.size(), 20000); });
    bool sent = false;
    Rec.WithConnection([&](IConnection* c) { sent = c->Send(big.data(), static_cast<int>(big.size())); });
    reader.join();
    EXPECT_TRUE(sent);
    // Compared with == inside EXPECT_TRUE so that a failure prints two sizes rather than 4 MB of
    // data.
    EXPECT_TRUE(got == big) << got.size() << " of " << big.size() << " bytes arrived";
    Rec.Disconnect();
    Mgr.Join();
}

// A write to a broken connection raises SIGPIPE by default, which would end the test program.
// Reaching the checks at all is part of the result.
TEST_F(TCPTransport, WritingToAResetPeerFailsWithoutASignal)
{
    CLoopbackPeer peer;
    ASSERT_TRUE(Open(peer));
    bool failed = false;
    bool failedAgain = false;
    // Holding the lock keeps the network thread from reporting the close meanwhile.
    Rec.WithConnection([&](IConnection* c) {
        peer.Reset();
        const std::string bytes(1000, 'x');
        // The first writes may still succeed, because the reset takes a moment to arrive. The loop
        // allows about a second, 200 rounds of 5 ms.
        for (int i = 0; i < 200 && !failed; ++i) {
            failed = !c->Send(bytes.data(), static_cast<int>(bytes.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The reset is reported once; writes after it meet a broken pipe.
        failedAgain = !c->Send(bytes.data(), static_cast<int>(bytes.size()));
    });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(failedAgain);
    ASSERT_TRUE(WaitFor([&] { return Rec.GetEvents().back() == "close"; }));
    Mgr.Join();
    EXPECT_EQ(Rec.GetEvents(), (Events { "accept", "close" }));
}

TEST(TCPConnectionMgr, JoinWithoutAThreadDoesNothing)
{
    CTCPConnectionMgr mgr;
    mgr.Join();
    mgr.Join();
}

TEST_F(TCPTransport, JoinGivesUpAPendingConnectAtOnce)
{
    SFullLoopbackPeer full;
    ASSERT_EQ(Mgr.Connect("127.0.0.1", full.Peer.Port()), 0);
    // Gives the network thread time to get into the pending connect, so that Join has something to
    // interrupt.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Clock::time_point start = Clock::now();
    Mgr.Join();
    EXPECT_LT(ElapsedMs(start), 1000);
    // Even if the server gets round to it now, the given-up connect is not reported.
    full.Peer.Accept(100);
    EXPECT_TRUE(Rec.GetEvents().empty());
}

TEST(TCPConnectionMgr, PendingConnectTimesOut)
{
    SFullLoopbackPeer full;
    CRecorder rec;
    CTCPConnectionMgr mgr(200);
    mgr.SetHandler(&rec);
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(mgr.Connect("127.0.0.1", full.Peer.Port()), 0);
    ASSERT_TRUE(WaitFor([&] { return !rec.GetEvents().empty(); }));
    // The lower bound lies under the 200 ms timeout to leave room for timer inaccuracy, yet shows
    // that the connect did wait.
    EXPECT_GE(ElapsedMs(start), 150);
    mgr.Join();
    EXPECT_EQ(rec.GetEvents(), (Events { "accept null" }));
    EXPECT_EQ(mgr.GetConnectError(), "no answer within 200 ms");
}

TEST_F(TCPTransport, ConnectAfterAFailedConnectJoinsItsThread)
{
    // The owner of a failed connect never calls Join; the next Connect does it.
    CLoopbackPeer refusing(false);
    CLoopbackPeer peer;
    ASSERT_EQ(Mgr.Connect("127.0.0.1", refusing.Port()), 0);
    ASSERT_TRUE(WaitFor([&] { return !Rec.GetEvents().empty(); }));
    ASSERT_TRUE(Open(peer));
    // Open may return on the old "accept null" alone, so the second event has to be awaited
    // separately.
    ASSERT_TRUE(WaitFor([&] { return Rec.GetEvents().size() == 2; }));
    EXPECT_EQ(Rec.GetEvents(), (Events { "accept null", "accept" }));
    EXPECT_EQ(Mgr.GetConnectError(), "") << "the reason of a failed connect lasts until the next";
    Rec.Disconnect();
    Mgr.Join();
}

TEST(TCPConnectionMgr, TheProcessWideManagerIsOne)
{
    EXPECT_NE(IConnectionMgr::Inst(), nullptr);
    EXPECT_EQ(IConnectionMgr::Inst(), IConnectionMgr::Inst());
}

} // namespace
