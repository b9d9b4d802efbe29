#include "CommonFile/CTCPConnection.h"
#include "CommonFile/CTCPConnectionMgr.h"
#include "CommonFile/IConnectionAcceptHandler.h"
#include "CommonFile/IConnectionHandler.h"
#include "CommonFile/ILock.h"
#include "support/FullLoopbackPeer.h"
#include "support/LoopbackPeer.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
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
    ~CRecorder() override { delete m_Lock; }

    IConnectionHandler* Accept(IConnection* c) override
    {
        Lock();
        m_Conn = c;
        m_Events.push_back(c != nullptr ? "accept" : "accept null");
        Unlock();
        return c != nullptr ? this : nullptr;
    }
    void Lock() override { m_Lock->Lock(); }
    void Unlock() override { m_Lock->Unlock(); }

    // Lock held by the transport.
    void OnRecv(const char* data, int len) override
    {
        m_Bytes.append(data, static_cast<size_t>(len));
        m_ReadSizes.push_back(len);
        if (m_Events.empty() || m_Events.back() != "recv")
            m_Events.push_back("recv");
    }
    void OnClose() override
    {
        m_Conn = nullptr;
        m_Events.push_back("close");
    }

    template <class F>
    auto Locked(F fn) -> decltype(fn())
    {
        Lock();
        auto copy = fn();
        Unlock();
        return copy;
    }
    Events GetEvents() { return Locked([this] { return m_Events; }); }
    std::string GetBytes() { return Locked([this] { return m_Bytes; }); }
    std::vector<int> GetReadSizes() { return Locked([this] { return m_ReadSizes; }); }

    // Runs fn(connection) under the lock while the connection is still the layer's.
    template <class F>
    void WithConnection(F fn)
    {
        Lock();
        if (m_Conn != nullptr)
            fn(m_Conn);
        Unlock();
    }
    void Disconnect()
    {
        WithConnection([this](IConnection* c) {
            c->Disconnect();
            m_Conn = nullptr;
        });
    }

private:
    ILock* m_Lock;
    IConnection* m_Conn = nullptr;
    Events m_Events;
    std::string m_Bytes;
    std::vector<int> m_ReadSizes;
};

int ElapsedMs(Clock::time_point since)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

TEST(TCPTransport, RefusedConnectGivesOneAcceptNullAndNothingElse)
{
    CLoopbackPeer peer(false);
    CRecorder rec;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&rec);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(WaitFor([&] { return !rec.GetEvents().empty(); }));
    mgr.Join();
    EXPECT_EQ(rec.GetEvents(), (Events { "accept null" }));
}

TEST(TCPTransport, AnAddressThatIsNotDottedIPv4FailsLikeARefusedConnect)
{
    for (const char* address : { "localhost", "256.0.0.1", "127.0.0", "" }) {
        CRecorder rec;
        CTCPConnectionMgr mgr;
        mgr.SetHandler(&rec);
        ASSERT_EQ(mgr.Connect(address, 1), 0);
        mgr.Join();
        EXPECT_EQ(rec.GetEvents(), (Events { "accept null" })) << address;
    }
}

TEST(TCPTransport, ConnectWithoutAHandlerIsRefused)
{
    CTCPConnectionMgr mgr;
    EXPECT_NE(mgr.Connect("127.0.0.1", 1), 0);
}

TEST(TCPTransport, ReadsAreAtMost1024BytesInStreamOrder)
{
    CLoopbackPeer peer;
    CRecorder rec;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&rec);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.Accept());
    std::string sent;
    for (int i = 0; i < 3000; ++i)
        sent += static_cast<char>(i * 7);
    ASSERT_TRUE(peer.Send(sent));
    ASSERT_TRUE(WaitFor([&] { return rec.GetBytes().size() >= sent.size(); }));
    EXPECT_EQ(rec.GetBytes(), sent);
    const std::vector<int> sizes = rec.GetReadSizes();
    EXPECT_GE(sizes.size(), 3u);
    for (int size : sizes)
        EXPECT_LE(size, CTCPConnection::RecvBufSize);
    mgr.Join();
}

TEST(TCPTransport, PeerCloseIsToldOnceAfterTheLastRead)
{
    CLoopbackPeer peer;
    CRecorder rec;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&rec);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(peer.Send("last words"));
    peer.CloseConn();
    ASSERT_TRUE(WaitFor([&] { return rec.GetEvents().size() == 3; }));
    mgr.Join();
    EXPECT_EQ(rec.GetEvents(), (Events { "accept", "recv", "close" }));
    EXPECT_EQ(rec.GetBytes(), "last words");
}

TEST(TCPTransport, DisconnectEndsAWaitingReadWithoutFurtherCalls)
{
    CLoopbackPeer peer;
    CRecorder rec;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&rec);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitFor([&] { return !rec.GetEvents().empty(); }));
    rec.Disconnect();
    std::string rest;
    EXPECT_TRUE(peer.ReceiveToEnd(rest)) << "the socket was shut down";
    peer.Send("too late");
    mgr.Join();
    EXPECT_EQ(rec.GetEvents(), (Events { "accept" }));
}

TEST(TCPTransport, SendWritesEveryByte)
{
    CLoopbackPeer peer;
    CRecorder rec;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&rec);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitFor([&] { return !rec.GetEvents().empty(); }));
    // Far more than the socket buffers hold, so the write must wait for the reader.
    std::string big(4 << 20, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i % 251);
    std::string got;
    std::thread reader([&] { got = peer.Receive(big.size(), 20000); });
    bool sent = false;
    rec.WithConnection([&](IConnection* c) { sent = c->Send(big.data(), static_cast<int>(big.size())); });
    reader.join();
    EXPECT_TRUE(sent);
    EXPECT_TRUE(got == big) << got.size() << " of " << big.size() << " bytes arrived";
    rec.Disconnect();
    mgr.Join();
}

TEST(TCPTransport, WritingToAResetPeerFailsWithoutASignal)
{
    CLoopbackPeer peer;
    CRecorder rec;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&rec);
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitFor([&] { return !rec.GetEvents().empty(); }));
    bool failed = false;
    bool failedAgain = false;
    // Holding the lock keeps the network thread from reporting the close meanwhile.
    rec.WithConnection([&](IConnection* c) {
        peer.Reset();
        const std::string bytes(1000, 'x');
        for (int i = 0; i < 200 && !failed; ++i) {
            failed = !c->Send(bytes.data(), static_cast<int>(bytes.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The reset is reported once; writes after it meet a broken pipe.
        failedAgain = !c->Send(bytes.data(), static_cast<int>(bytes.size()));
    });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(failedAgain);
    ASSERT_TRUE(WaitFor([&] { return rec.GetEvents().back() == "close"; }));
    mgr.Join();
    EXPECT_EQ(rec.GetEvents(), (Events { "accept", "close" }));
}

TEST(TCPTransport, JoinWithoutAThreadDoesNothing)
{
    CTCPConnectionMgr mgr;
    mgr.Join();
    mgr.Join();
}

TEST(TCPTransport, JoinGivesUpAPendingConnectAtOnce)
{
    SFullLoopbackPeer full;
    CRecorder rec;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&rec);
    ASSERT_EQ(mgr.Connect("127.0.0.1", full.Peer.Port()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Clock::time_point start = Clock::now();
    mgr.Join();
    EXPECT_LT(ElapsedMs(start), 1000);
    // Even if the server gets round to it now, the given-up connect is not reported.
    full.Peer.Accept(100);
    EXPECT_TRUE(rec.GetEvents().empty());
}

TEST(TCPTransport, PendingConnectTimesOut)
{
    SFullLoopbackPeer full;
    CRecorder rec;
    CTCPConnectionMgr mgr(200);
    mgr.SetHandler(&rec);
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(mgr.Connect("127.0.0.1", full.Peer.Port()), 0);
    ASSERT_TRUE(WaitFor([&] { return !rec.GetEvents().empty(); }));
    EXPECT_GE(ElapsedMs(start), 150);
    mgr.Join();
    EXPECT_EQ(rec.GetEvents(), (Events { "accept null" }));
}

TEST(TCPTransport, ConnectAfterAFailedConnectJoinsItsThread)
{
    // The owner of a failed connect never calls Join; the next Connect does it.
    CLoopbackPeer refusing(false);
    CLoopbackPeer peer;
    CRecorder rec;
    CTCPConnectionMgr mgr;
    mgr.SetHandler(&rec);
    ASSERT_EQ(mgr.Connect("127.0.0.1", refusing.Port()), 0);
    ASSERT_TRUE(WaitFor([&] { return !rec.GetEvents().empty(); }));
    ASSERT_EQ(mgr.Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitFor([&] { return rec.GetEvents().size() == 2; }));
    EXPECT_EQ(rec.GetEvents(), (Events { "accept null", "accept" }));
    rec.Disconnect();
    mgr.Join();
}

TEST(TCPTransport, TheProcessWideManagerIsOne)
{
    EXPECT_NE(IConnectionMgr::Inst(), nullptr);
    EXPECT_EQ(IConnectionMgr::Inst(), IConnectionMgr::Inst());
}

} // namespace
