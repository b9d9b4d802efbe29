/*
 * Checks CPackageConn, which carries packages between a network thread and a main thread. Received
 * bytes are joined into whole packages and queued together with the connected, failed and closed
 * notices; Update then delivers the queue in order, packages going through a table indexed by type
 * id. Packages to send gather in a buffer until FlushSendBuf writes them to the transport. The
 * tests call both sides by hand on a single thread, so the order of events is fixed, and a
 * recording connection logs what Update delivers.
 */
#include "CommonFile/CLockGuard.h"
#include "CommonFile/CPackageConn.h"
#include "engine/CLogger.h"
#include "protocol/CPackageCopy.h"
#include "support/AssetRoot.h"
#include "support/FakeConnection.h"
#include "support/PackageBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

#pragma pack(push, 1)
// Sixteen bytes on the wire: a four-byte header, then Value at offset 4 and Big at offset 8.
struct SPing
{
    uint16_t Length;
    uint16_t Type;
    uint32_t Value;
    uint64_t Big;
    static uint16_t GetTypeID() { return 3; }
};
// A bare header: four bytes without a body.
struct SNote
{
    uint16_t Length;
    uint16_t Type;
    static uint16_t GetTypeID() { return 5; }
};
#pragma pack(pop)

std::string Ping(uint32_t value, uint64_t big)
{
    std::string body(12, '\0');
    // Shifting writes the lowest byte first whatever the host's byte order: 0x0102 becomes 02 01
    // 00 00. Value fills bytes 0 to 3 of the body and big fills bytes 4 to 11.
    for (int i = 0; i < 4; ++i)
        body[i] = static_cast<char>(value >> (8 * i));
    for (int i = 0; i < 8; ++i)
        body[4 + i] = static_cast<char>(big >> (8 * i));
    return PackageBytes(3, body);
}

// Records what reaches the main thread, one line per notice or package.
class CRecordingConn : public CPackageConn
{
public:
    // Eight table entries take ids 0 to 7, so 8 is the first id outside.
    CRecordingConn()
        : CPackageConn(8)
    {
        RegisterPackageFunc<SPing>(static_cast<PackageFunc>(&CRecordingConn::OnPing));
        RegisterPackageFunc<SNote>(static_cast<PackageFunc>(&CRecordingConn::OnNote));
    }

    // Stands in for the network thread, which calls these with the lock held.
    void Receive(const std::string& bytes)
    {
        const CLockGuard guard(*this);
        OnRecv(bytes.data(), static_cast<int>(bytes.size()));
    }
    void PeerCloses()
    {
        const CLockGuard guard(*this);
        OnClose();
    }

    // The three notices and the package functions write to the same list, so their order relative
    // to each other can be compared.
    void OnConnected() override { Events.push_back("connected"); }
    void OnDisconnected() override { Events.push_back("disconnected"); }
    void OnConnectFailed() override { Events.push_back("failed"); }

    std::vector<std::string> Events;
    // Makes the note's package function close the connection in the middle of a batch.
    bool CloseInNote = false;

private:
    void OnPing(const void* package)
    {
        TPackageCopy<SPing> ping(package);
        Events.push_back("ping " + std::to_string(ping.Get().Value) + " " + std::to_string(ping.Get().Big));
    }
    void OnNote(const void*)
    {
        Events.push_back("note");
        if (CloseInNote)
            Close();
    }
};

using Events = std::vector<std::string>;

// A package connection whose transport has just connected.
class ConnectedPackageConn : public ::testing::Test
{
protected:
    // Accept just queues the connected notice, so "connected" enters the log at the first Update.
    ConnectedPackageConn() { Conn.Accept(&Transport); }

    CRecordingConn Conn;
    CFakeConnection Transport;
};

TEST(PackageConn, ConnectedComesBeforeThePackagesReceivedSince)
{
    CRecordingConn conn;
    CFakeConnection transport;
    // The connection is its own handler: Accept returns this object and creates no other.
    EXPECT_EQ(conn.Accept(&transport), static_cast<IConnectionHandler*>(&conn));
    conn.Receive(Ping(1, 2) + PackageBytes(5, ""));
    EXPECT_TRUE(conn.Events.empty()) << "nothing runs before the main thread's Update";
    conn.Update();
    EXPECT_EQ(conn.Events, (Events { "connected", "ping 1 2", "note" }));
    conn.Update();
    EXPECT_EQ(conn.Events.size(), 3u) << "a batch is dispatched once";
}

TEST(PackageConn, PackagesCutAnyWayAreDispatchedOnceAndWhole)
{
    // The stream is 16 + 4 + 16 = 36 bytes. Reads of one byte split even the two-byte length,
    // reads of three cut packages at changing places, and the last step delivers the stream in one
    // read. The 64-bit value is 1234605616436508552 in decimal.
    const std::string stream = Ping(7, 0x1122334455667788ull) + PackageBytes(5, "") + Ping(9, 10);
    for (size_t step : { size_t(1), size_t(3), stream.size() }) {
        CRecordingConn conn;
        CFakeConnection transport;
        conn.Accept(&transport);
        for (size_t pos = 0; pos < stream.size(); pos += step)
            conn.Receive(stream.substr(pos, step));
        conn.Update();
        EXPECT_EQ(conn.Events, (Events { "connected", "ping 7 1234605616436508552", "note", "ping 9 10" }))
            << "reads of " << step;
    }
}

TEST_F(ConnectedPackageConn, SkipsUnknownTypeIdsAndDispatchesTheNext)
{
    // Id 4 is inside the table but has no function, 8 is the first id past it, and 0xFFFF is the
    // largest a package can carry. Each has to be skipped whole for the note behind them to be
    // found.
    Conn.Receive(PackageBytes(4, "unregistered") + PackageBytes(8, "at the table size")
        + PackageBytes(0xFFFF, "far beyond") + PackageBytes(5, ""));
    Conn.Update();
    EXPECT_EQ(Conn.Events, (Events { "connected", "note" }));
}

TEST_F(ConnectedPackageConn, ShortPackageReadsMissingFieldsAsZero)
{
    // A ping without its 64-bit field, followed by bytes that must not be read as it.
    Conn.Receive(
        PackageBytes(3, std::string("\x05\x00\x00\x00", 4)) + PackageBytes(4, std::string(16, '\xFF')));
    Conn.Update();
    EXPECT_EQ(Conn.Events, (Events { "connected", "ping 5 0" }));
}

TEST(PackageConn, BadLengthsNeverReadAsMarkers)
{
    // Lengths 0, 1 and 0xFFFF are the queue's own markers; from the peer they are
    // framing errors, dropped with the rest of their read.
    for (const char* bad : { "\x00\x00", "\x01\x00", "\xFF\xFF" }) {
        // The logger outlives each round, so it is emptied here; otherwise the message of the
        // first round would satisfy the later checks.
        CLogger::Inst().Clear();
        CRecordingConn conn;
        CFakeConnection transport;
        conn.Accept(&transport);
        // Type 5 is registered, so an accepted bad length could show up as a note or as a false
        // notice. The ping in the same read is lost, and the one in the next read arrives.
        conn.Receive(std::string(bad, 2) + std::string("\x05\x00", 2) + Ping(1, 1));
        conn.Receive(Ping(2, 2));
        conn.Update();
        EXPECT_EQ(conn.Events, (Events { "connected", "ping 2 2" }));
        EXPECT_TRUE(CAssetRoot::LogMentions("bad package length")) << "a framing error is logged";
    }
}

TEST_F(ConnectedPackageConn, PeerCloseComesAfterTheLastPackage)
{
    Conn.Update();
    // The third ping stops after 7 of its 16 bytes, so it never becomes a package, and the closed
    // notice queues right behind the second.
    Conn.Receive(Ping(1, 1) + Ping(2, 2) + Ping(3, 3).substr(0, 7)); // the server closed mid-package
    Conn.PeerCloses();
    Conn.Update();
    EXPECT_EQ(Conn.Events, (Events { "connected", "ping 1 1", "ping 2 2", "disconnected" }));
    EXPECT_EQ(Transport.Disconnects, 0) << "the Transport closed itself";
}

TEST(PackageConn, ANewConnectionStartsWithAnEmptyReassembly)
{
    CRecordingConn conn;
    CFakeConnection first;
    conn.Accept(&first);
    // Five bytes of a ping stay unfinished. Carried over to the next connection, they would be
    // joined with the first bytes received there and spoil the framing.
    conn.Receive(Ping(1, 1).substr(0, 5));
    conn.PeerCloses();
    conn.Update();
    CFakeConnection second;
    conn.Accept(&second);
    conn.Receive(Ping(2, 2));
    conn.Update();
    EXPECT_EQ(conn.Events, (Events { "connected", "disconnected", "connected", "ping 2 2" }));
}

TEST_F(ConnectedPackageConn, AFramesSendsLeaveInOneWrite)
{
    const std::string a = Ping(1, 2);
    const std::string b = PackageBytes(5, "");
    EXPECT_TRUE(Conn.Send(a.data(), static_cast<int>(a.size())));
    // The typed Send adds the same four bytes that PackageBytes(5, "") gives, so the single write
    // holds 16 + 4 = 20 bytes.
    SNote note { 2, 5 };
    EXPECT_TRUE(Conn.Send(note));
    Conn.FlushSendBuf();
    ASSERT_EQ(Transport.Writes.size(), 1u);
    EXPECT_EQ(Transport.Writes[0], a + b);
    Conn.FlushSendBuf();
    EXPECT_EQ(Transport.Writes.size(), 1u) << "an empty send buffer writes nothing";
}

TEST_F(ConnectedPackageConn, TheWatchIsToldEachPackageQueuedAndEachDispatched)
{
    std::vector<std::string> told;
    // A sent package is told when Send queues it: this test never flushes, yet "sent 5" appears. A
    // received one is told during Update, and the connected notice is not told at all.
    Conn.SetPackageWatch([&told](bool sent, unsigned short type) {
        told.push_back((sent ? "sent " : "received ") + std::to_string(type));
    });
    const std::string refused(0x10000, 'b');
    Conn.Send(refused.data(), static_cast<int>(refused.size()));
    Conn.Send(SNote { 2, 5 });
    Conn.Receive(Ping(1, 2) + PackageBytes(4, "unregistered"));
    Conn.Update();
    EXPECT_EQ(told, (Events { "sent 5", "received 3", "received 4" }))
        << "a refused send is not told; a received type without a function is";
}

TEST(PackageConn, SendsWithoutAConnectionAreDropped)
{
    CRecordingConn conn;
    const std::string a = Ping(1, 2);
    conn.Send(a.data(), static_cast<int>(a.size()));
    conn.FlushSendBuf();
    CFakeConnection transport;
    conn.Accept(&transport);
    // This second flush would write the earlier package if Send had kept it while there was no
    // connection.
    conn.FlushSendBuf();
    EXPECT_TRUE(transport.Writes.empty()) << "nothing is resent after a connect";
}

TEST_F(ConnectedPackageConn, RefusesAPackageTooLongForItsLength)
{
    // 0xFFFF is the largest value the 16-bit length can hold; 0x10000 would wrap to 0. A negative
    // size is refused as well.
    const std::string largest(0xFFFF, 'a');
    const std::string tooLong(0x10000, 'b');
    EXPECT_FALSE(Conn.Send(tooLong.data(), static_cast<int>(tooLong.size())));
    EXPECT_FALSE(Conn.Send(largest.data(), -1));
    EXPECT_TRUE(Conn.Send(largest.data(), static_cast<int>(largest.size())));
    Conn.FlushSendBuf();
    ASSERT_EQ(Transport.Writes.size(), 1u);
    EXPECT_EQ(Transport.Writes[0], largest) << "the refused one left nothing behind, not even a cut part";
}

TEST_F(ConnectedPackageConn, CloseDisconnectsAndReportsThroughTheQueue)
{
    Conn.Update();
    Conn.Close();
    EXPECT_EQ(Transport.Disconnects, 1);
    EXPECT_EQ(Conn.Events, (Events { "connected" })) << "told at the next Update, in order";
    // A ping is 16 bytes, and the temporary string lives until the call has returned.
    Conn.Send(Ping(1, 1).data(), 16);
    Conn.FlushSendBuf();
    EXPECT_TRUE(Transport.Writes.empty()) << "a disconnected Transport is not written";
    Conn.Update();
    EXPECT_EQ(Conn.Events, (Events { "connected", "disconnected" }));
}

TEST_F(ConnectedPackageConn, CloseTwiceBeforeUpdateReportsTwice)
{
    Conn.Update();
    Conn.Close();
    // The first Close finds a connection, disconnects it and queues the notice. The second finds
    // none and reports at once, so its notice comes first, and Update then delivers the queued
    // one.
    Conn.Close();
    EXPECT_EQ(Conn.Events, (Events { "connected", "disconnected" })) << "not connected: told at once";
    Conn.Update();
    EXPECT_EQ(Conn.Events, (Events { "connected", "disconnected", "disconnected" }));
    EXPECT_EQ(Transport.Disconnects, 1);
}

TEST_F(ConnectedPackageConn, ClosingFromAPackageFunctionKeepsTheRestOfTheBatch)
{
    Conn.CloseInNote = true;
    Conn.Receive(PackageBytes(5, "") + Ping(4, 4));
    // The note closes the connection while the ping waits behind it in the same batch. The ping
    // still runs, and the disconnected notice belongs to the next Update.
    Conn.Update();
    EXPECT_EQ(Conn.Events, (Events { "connected", "note", "ping 4 4" }));
    EXPECT_EQ(Transport.Disconnects, 1);
    Conn.Update();
    EXPECT_EQ(Conn.Events.back(), "disconnected");
}

TEST_F(ConnectedPackageConn, WhatTheClosedNoticeLeftIsNeverDispatchedAlsoWhenNothingComesAfter)
{
    Conn.Update();
    Conn.PeerCloses();
    // Queued behind the closed notice, so the first Update drops it on reaching that notice. The
    // second Update shows that it was not kept for later, and the ping received after that is
    // delivered normally.
    Conn.Receive(Ping(2, 2));
    Conn.Update();
    Conn.Update();
    Conn.Receive(Ping(3, 3));
    Conn.Update();
    EXPECT_EQ(Conn.Events, (Events { "connected", "disconnected", "ping 3 3" }));
}

TEST(PackageConn, FailedConnectIsReportedOnTheMainThread)
{
    CRecordingConn conn;
    // The caller gets null at once, while the owner hears of the failure from Update.
    EXPECT_EQ(conn.Accept(nullptr), nullptr);
    EXPECT_TRUE(conn.Events.empty()) << "nothing runs on the network thread";
    conn.Update();
    EXPECT_EQ(conn.Events, (Events { "failed" }));
}

TEST(PackageConn, FailedConnectReportedBeforeACloseIsIgnored)
{
    // The owner stopped after the report was queued; it must not hear of that attempt.
    CRecordingConn conn;
    conn.Accept(nullptr);
    // There is no connection, so Close reports "disconnected" at once and also discards the queued
    // failure; Update then finds nothing to add.
    conn.Close();
    conn.Update();
    EXPECT_EQ(conn.Events, (Events { "disconnected" }));
}

// The owner stops from the notice, as the client does: it dispatches what is left, flushes
// (both take the lock, so it must be free by now) and destroys the connection.
class CSelfDestroyingConn : public CPackageConn
{
public:
    // The counter belongs to the caller, because it has to be readable after the object has
    // deleted itself.
    explicit CSelfDestroyingConn(int* notices)
        : CPackageConn(8)
        , m_Notices(notices)
    {
    }
    void OnDisconnected() override { Stop(); }
    void OnConnectFailed() override { Stop(); }

private:
    // Runs inside the Update or Close that gave the notice. The nested Update must not meet that
    // notice again, or Stop would run twice and delete the object twice. The delete comes last,
    // since no member may be touched after it, and it requires an object made with new.
    void Stop()
    {
        ++*m_Notices;
        Update();
        FlushSendBuf();
        delete this;
    }
    int* m_Notices;
};

TEST(PackageConn, DispatchTouchesNothingAfterTheNoticeThatMayDestroyIt)
{
    int notices = 0;
    CFakeConnection transport;
    CSelfDestroyingConn* closed = new CSelfDestroyingConn(&notices);
    closed->Accept(&transport);
    {
        // The guard has to end before Update: that call takes the lock itself, and it destroys the
        // object the guard would still have to unlock.
        const CLockGuard guard(*closed);
        closed->OnClose();
    }
    closed->Update();
    EXPECT_EQ(notices, 1);

    // The same for the failure notice: a null connection queues it and Update delivers it, after
    // which the pointer dangles.
    CSelfDestroyingConn* failed = new CSelfDestroyingConn(&notices);
    failed->Accept(nullptr);
    failed->Update();
    EXPECT_EQ(notices, 2);

    // Never connected, so Close gives the notice directly, without the queue or an Update, and the
    // object is gone when Close returns.
    CSelfDestroyingConn* direct = new CSelfDestroyingConn(&notices);
    direct->Close();
    EXPECT_EQ(notices, 3);
}

} // namespace
