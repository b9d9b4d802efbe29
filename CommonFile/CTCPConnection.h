#pragma once

#include "CommonFile/IConnection.h"

#include <atomic>
#include <string>

class IConnectionAcceptHandler;
class IConnectionHandler;

// One outgoing TCP connection and the work of its network thread: connect, hand the
// connection to the accept handler, then read and deliver until the stream ends.
//
// Points of attention:
// - The socket is closed exactly once, by the network thread as it ends. Disconnect()
//   only shuts it down, so a read in progress returns and the descriptor number cannot be
//   reused under the network thread.
// - The connect is non-blocking and bounded by a time-out. The owner's wake-up pipe
//   (readable = "give up") ends a pending connect or a waiting read at once; a connect
//   given up this way is not reported, since its owner no longer waits for it.
// - Writes use MSG_NOSIGNAL (a peer's reset must not raise SIGPIPE) and loop until every
//   byte is out; a failed write shuts the socket down, which ends the read loop and
//   reports the close.
// - The connection handler and the disconnected flag are read by the network thread
//   without the lock, so both are atomics.
// - Nagle's algorithm is off (TCP_NODELAY): requests are small and wait for nothing.
// - Why a connect failed is written to the owner's text before the failure is reported;
//   the owner reads it once it has joined the network thread.
class CTCPConnection : public IConnection
{
public:
    // address: IPv4 in network byte order, or addressValid false when the text was not
    // one (the connect then fails). wakeFd: read end of the owner's wake-up pipe, or -1.
    // connectError: where the reason of a failed connect goes, or null.
    CTCPConnection(unsigned int address, bool addressValid, unsigned short port,
        IConnectionAcceptHandler* acceptHandler, int wakeFd, int connectTimeoutMs,
        std::string* connectError);
    CTCPConnection(const CTCPConnection&) = delete;
    CTCPConnection& operator=(const CTCPConnection&) = delete;
    ~CTCPConnection() override = default;

    bool Send(const void* data, int len) override;
    void Disconnect() override;

    // The network thread's function; arg is a CTCPConnection, deleted when it ends.
    static void Worker(void* arg);

    static constexpr int RecvBufSize = 1024;

private:
    enum EConnectResult
    {
        CONNECT_OK,
        CONNECT_FAILED,
        CONNECT_GIVEN_UP,
    };

    void Run();
    EConnectResult OpenSocket();
    // Logs why the connect failed and keeps it for the owner.
    EConnectResult Fail(const std::string& why);
    // True when the socket has something to read (data, end of stream or an error).
    bool WaitReadable();
    // True once the owner has asked the connection to give up.
    bool IsGivenUp() const;

    unsigned int m_Address;
    unsigned short m_Port;
    int m_Socket;
    std::atomic<IConnectionHandler*> m_Handler;
    IConnectionAcceptHandler* m_AcceptHandler;
    char m_RecvBuf[RecvBufSize];
    bool m_AddressValid;
    int m_WakeFd;
    int m_ConnectTimeoutMs;
    std::string* m_ConnectError;
    std::atomic<bool> m_Disconnected;
};
