/*
 * Checks the accepting side of the package protocol: a listener turns a connection into a handler,
 * runs its Init, and passes received bytes to it to be cut into packages and dispatched by type
 * id. The recording handlers of a listener write to that listener's log, while a fake connection
 * counts disconnects and keeps what was written. Handlers are reference counted, and closing one
 * drops the listener's reference, so a raw handler pointer may dangle after a close. Received data
 * and peer closes are delivered with the listener's lock held.
 */
#include "CommonFile/CLockGuard.h"
#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CPackageConnListener.h"
#include "CommonFile/CReference.h"
#include "engine/CLogger.h"
#include "protocol/CPackageCopy.h"
#include "support/AssetRoot.h"
#include "support/FakeConnection.h"
#include "support/PackageBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

#pragma pack(push, 1)
// Eight bytes on the wire: a four-byte header and the value. The type id is the one Echo puts into
// its packages.
struct SEcho
{
    uint16_t Length;
    uint16_t Type;
    uint32_t Value;
    static uint16_t GetTypeID() { return 2; }
};
struct SQuit
{
    uint16_t Length;
    uint16_t Type;
    static uint16_t GetTypeID() { return 3; }
};
#pragma pack(pop)

using Events = std::vector<std::string>;

class CRecordingHandler : public CPackageConnHandler
{
public:
    CRecordingHandler(CPackageConnListener* listener, IConnection* c, Events* log, bool closeInInit)
        : CPackageConnHandler(listener, c)
        , m_Log(log)
        , m_CloseInInit(closeInInit)
    {
    }
    // Writes through a pointer to the listener's log, so the last reference to a handler has to go
    // while that listener still exists.
    ~CRecordingHandler() override { m_Log->push_back("destroyed"); }

    void Init() override
    {
        m_Log->push_back("init");
        if (m_CloseInInit)
            Close();
    }
    // Logged before the base class decides anything, so a repeated call shows in the log even when
    // it has no further effect.
    void Close() override
    {
        m_Log->push_back("close");
        CPackageConnHandler::Close();
    }
    void OnEcho(const void* package)
    {
        TPackageCopy<SEcho> echo(package);
        m_Log->push_back("echo " + std::to_string(echo.Get().Value));
    }
    // A package function may close its own handler.
    void OnQuit(const void*)
    {
        m_Log->push_back("quit");
        Close();
    }

private:
    Events* m_Log;
    bool m_CloseInInit;
};

class CRecordingListener : public CPackageConnListener
{
public:
    // The function table has four entries, so ids 0 to 3 fit; id 1 stays without a function.
    CRecordingListener()
        : CPackageConnListener(4)
    {
        // The cast turns a member of the derived handler into one of the base. That is valid
        // because CreateHandler makes nothing but CRecordingHandler objects.
        RegisterPackageFunc<SEcho>(static_cast<PackageFunc>(&CRecordingHandler::OnEcho));
        RegisterPackageFunc<SQuit>(static_cast<PackageFunc>(&CRecordingHandler::OnQuit));
    }
    CPackageConnHandler* CreateHandler(IConnection* c) override
    {
        // Nothing here deletes the handler: it goes when its last reference is dropped.
        // CloseInInit is copied now, so it has to be set before Accept.
        return new CRecordingHandler(this, c, &Log, CloseInInit);
    }

    // Stands in for the transport's network thread.
    void Receive(IConnectionHandler* h, const std::string& bytes)
    {
        const CLockGuard guard(*this);
        h->OnRecv(bytes.data(), static_cast<int>(bytes.size()));
    }
    void PeerCloses(IConnectionHandler* h)
    {
        const CLockGuard guard(*this);
        h->OnClose();
    }

    Events Log;
    bool CloseInInit = false;
};

std::string Echo(uint32_t value)
{
    return PackageBytes(2, std::string(reinterpret_cast<const char*>(&value), 4));
}

// A listener serving one fresh connection; whatever is left open is closed at the end.
class ServingListener : public ::testing::Test
{
protected:
    ServingListener()
        : H(Listener.Accept(&Transport))
    {
    }
    // Has to happen before the members go: an open handler logs "close" and "destroyed" into
    // Listener.Log, and uses Transport to disconnect.
    ~ServingListener() override { Listener.CloseAllConn(); }

    // H is initialised from the two members above it, so it has to stay declared after them.
    CRecordingListener Listener;
    CFakeConnection Transport;
    IConnectionHandler* H;
};

TEST_F(ServingListener, InitRunsOnceBeforeAnyPackage)
{
    ASSERT_NE(H, nullptr);
    // Id 1 has a table entry without a function and id 9 lies past the table. Both packages are
    // skipped whole, and the echo of 8 behind them shows that the stream stays in step.
    Listener.Receive(
        H, Echo(7) + PackageBytes(1, "no function") + PackageBytes(9, "beyond the table") + Echo(8));
    EXPECT_EQ(Listener.Log, (Events { "init", "echo 7", "echo 8" }));
}

TEST_F(ServingListener, PeerCloseClosesTheHandlerOnceAndLetsItGo)
{
    // The handler is destroyed in this call, so H dangles from here on. The peer ended the
    // connection, so the transport is not asked to disconnect.
    Listener.PeerCloses(H);
    EXPECT_EQ(Listener.Log, (Events { "init", "close", "destroyed" }));
    EXPECT_EQ(Transport.Disconnects, 0);
    Listener.CloseAllConn();
    EXPECT_EQ(Listener.Log.size(), 3u) << "it left the list";
}

TEST(PackageConnListener, AnotherHolderKeepsAClosedHandlerAlive)
{
    CRecordingListener listener;
    CFakeConnection transport;
    CPackageConnHandler* h = static_cast<CPackageConnHandler*>(listener.Accept(&transport));
    {
        // A second reference beside the listener's: the handler outlives both Close calls and is
        // destroyed at the end of this scope.
        CReference<CPackageConnHandler> held(h);
        h->Close();
        h->Close(); // already closed: must not drop a reference that is not the listener's
        EXPECT_EQ(transport.Disconnects, 1);
        EXPECT_EQ(listener.Log.back(), "close");
    }
    EXPECT_EQ(listener.Log.back(), "destroyed");
}

TEST(PackageConnListener, BadLengthDropsWhatTheHandlerHolds)
{
    // Lengths are stored low byte first: the first is 1, too short even for the two-byte type, and
    // the second is 0x1388 = 5000, above the limit of 4096. The third byte begins the type. The
    // explicit count keeps the zero byte in the string.
    for (const std::string& bad : { std::string("\x01\x00\x02", 3), std::string("\x88\x13\x02", 3) }) {
        // The logger is shared, so a message left from the first round would satisfy the check in
        // the second.
        CLogger::Inst().Clear();
        CRecordingListener listener;
        CFakeConnection transport;
        IConnectionHandler* h = listener.Accept(&transport);
        listener.Receive(h, Echo(1) + bad.substr(0, 1)); // the bad length is held half
        // This read completes the bad length, and the echo of 2 behind it is dropped with it. The
        // next read starts afresh, so the echo of 3 arrives.
        listener.Receive(h, bad.substr(1) + Echo(2));
        listener.Receive(h, Echo(3));
        EXPECT_EQ(listener.Log, (Events { "init", "echo 1", "echo 3" }));
        EXPECT_TRUE(CAssetRoot::LogMentions("bad package length"));
        listener.CloseAllConn();
    }
}

TEST_F(ServingListener, LargestPackageIs4096Bytes)
{
    // Header 4 + value 4 + filler 4088 = 4096 bytes, just accepted. The next package has 4 + 4093
    // = 4097 bytes and is dropped, and the echo of 4 shows that the connection goes on.
    const std::string largest
        = PackageBytes(2, std::string("\x09\x00\x00\x00", 4) + std::string(4096 - 8, 'x'));
    Listener.Receive(H, largest);
    Listener.Receive(H, PackageBytes(2, std::string(4096 - 3, 'y')));
    Listener.Receive(H, Echo(4));
    EXPECT_EQ(Listener.Log, (Events { "init", "echo 9", "echo 4" }));
}

TEST(PackageConnListener, CloseAllConnClosesEveryHandler)
{
    CRecordingListener listener;
    CFakeConnection transports[3];
    for (CFakeConnection& t : transports)
        listener.Accept(&t);
    // Drops the three "init" lines, so that the comparison covers the closing alone.
    listener.Log.clear();
    listener.CloseAllConn();
    // Each handler's closed marker calls Close again, which drops the listener's reference.
    EXPECT_EQ(listener.Log,
        (Events {
            "close", "close", "destroyed", "close", "close", "destroyed", "close", "close", "destroyed" }));
    for (CFakeConnection& t : transports)
        EXPECT_EQ(t.Disconnects, 1);
    // The list is empty by now, so the log stays at three lines for each of three handlers.
    listener.CloseAllConn();
    EXPECT_EQ(listener.Log.size(), 9u);
}

TEST_F(ServingListener, PackageFunctionMayCloseItsHandler)
{
    // The handler closes itself in the middle of a read and has to survive until the package
    // function returns. It is destroyed before Receive returns, so H must not be used afterwards.
    Listener.Receive(H, Echo(1) + PackageBytes(3, "") + Echo(2));
    EXPECT_EQ(Listener.Log, (Events { "init", "echo 1", "quit", "close", "close", "destroyed" }))
        << "the packages behind the closing one are dropped";
    EXPECT_EQ(Transport.Disconnects, 1);
}

TEST(PackageConnListener, InitMayRefuseTheConnection)
{
    CRecordingListener listener;
    listener.CloseInInit = true;
    CFakeConnection transport;
    // The refused handler is already destroyed, so Accept has to return null and not a dangling
    // pointer.
    EXPECT_EQ(listener.Accept(&transport), nullptr);
    EXPECT_EQ(listener.Log, (Events { "init", "close", "close", "destroyed" }));
    EXPECT_EQ(transport.Disconnects, 1);
}

TEST(PackageConnListener, SendGoesStraightToTheTransportWhileConnected)
{
    CRecordingListener listener;
    CFakeConnection transport;
    CPackageConnHandler* h = static_cast<CPackageConnHandler*>(listener.Accept(&transport));
    // Keeps h valid after Close, which drops the listener's reference; without it the second Send
    // would use a destroyed handler.
    CReference<CPackageConnHandler> held(h);
    const std::string bytes = Echo(5);
    EXPECT_TRUE(h->Send(bytes.data(), static_cast<int>(bytes.size())));
    h->Close();
    EXPECT_FALSE(h->Send(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(transport.Writes, (Events { bytes }));
}

TEST(PackageConnListener, FailedConnectServesNothing)
{
    CRecordingListener listener;
    // A null connection stands for a failed attempt: no handler is created, so not even "init" is
    // logged.
    EXPECT_EQ(listener.Accept(nullptr), nullptr);
    EXPECT_TRUE(listener.Log.empty());
}

} // namespace
