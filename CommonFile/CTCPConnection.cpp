/*
 * Runs one outgoing TCP connection from connect to close on its own thread. Worker calls Run,
 * which opens the socket, offers the connection to the accept handler and then reads until the
 * stream ends or the owner gives up. Each wait polls the socket together with the wake-up
 * descriptor, so one readable byte there ends either wait. Send and Disconnect never close the
 * socket; they shut it down and leave the closing to Run.
 */
#include "CommonFile/CTCPConnection.h"

#include "CommonFile/CLockGuard.h"
#include "CommonFile/IConnectionAcceptHandler.h"
#include "CommonFile/IConnectionHandler.h"
#include "CommonFile/ReceiveUntilClosed.h"
#include "engine/CLogger.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

CTCPConnection::CTCPConnection(unsigned int address, bool addressValid, unsigned short port,
    IConnectionAcceptHandler* acceptHandler, int wakeFd, int connectTimeoutMs, std::string* connectError)
    : m_Address(address)
    , m_Port(port)
    , m_Socket(-1)
    , m_Handler(nullptr)
    , m_AcceptHandler(acceptHandler)
    , m_RecvBuf()
    , m_AddressValid(addressValid)
    , m_WakeFd(wakeFd)
    , m_ConnectTimeoutMs(connectTimeoutMs)
    , m_ConnectError(connectError)
    , m_Disconnected(false)
{
}

bool CTCPConnection::Send(const void* data, int len)
{
    const char* p = static_cast<const char*>(data);
    while (len > 0) {
        const ssize_t n = ::send(m_Socket, p, static_cast<size_t>(len), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            CLogger::Inst().Print("connection: write failed: %s", std::strerror(errno));
            ::shutdown(m_Socket, SHUT_RDWR);
            return false;
        }
        // A blocking send may still take only part of the data, so the loop goes on with the rest.
        p += n;
        len -= static_cast<int>(n);
    }
    return true;
}

void CTCPConnection::Disconnect()
{
    // Tells Run, when this was called from inside Accept, not to store the handler that Accept
    // returns; otherwise the null set below would be overwritten.
    m_Disconnected = true;
    m_Handler = nullptr;
    ::shutdown(m_Socket, SHUT_RDWR);
}

void CTCPConnection::Worker(void* arg)
{
    CTCPConnection* self = static_cast<CTCPConnection*>(arg);
    self->Run();
    // The connection frees itself here, so a pointer to it must not be used once its thread may
    // have ended.
    delete self;
}

void CTCPConnection::Run()
{
    const EConnectResult result = OpenSocket();
    if (result != CONNECT_OK) {
        // A null connection is how the accept handler learns of a failed connect. Fail has already
        // stored the reason by then.
        if (result == CONNECT_FAILED)
            m_AcceptHandler->Accept(nullptr);
        // The socket is still -1 when the address was invalid or no socket could be created.
        if (m_Socket >= 0)
            ::close(m_Socket);
        return;
    }
    // A connect that succeeds at once never polls the wake-up descriptor, so it is looked at here
    // before the accept handler hears of the connection.
    if (IsGivenUp()) {
        ::close(m_Socket);
        return;
    }

    IConnectionHandler* handler = m_AcceptHandler->Accept(this);
    // The accept handler may already have disconnected us from inside Accept.
    {
        const CLockGuard guard(*m_AcceptHandler);
        if (!m_Disconnected)
            m_Handler = handler;
    }

    ReceiveUntilClosed(
        m_Socket, m_RecvBuf, sizeof m_RecvBuf, *m_AcceptHandler, m_Handler, [this] { return WaitReadable(); });
    ::close(m_Socket);
}

// Returns CONNECT_FAILED in every case, so that OpenSocket can report and leave in one statement.
CTCPConnection::EConnectResult CTCPConnection::Fail(const std::string& why)
{
    char text[INET_ADDRSTRLEN] = "";
    in_addr addr {};
    addr.s_addr = m_Address;
    ::inet_ntop(AF_INET, &addr, text, sizeof text);
    CLogger::Inst().Print("connection: connect to %s:%u failed: %s", text, m_Port, why.c_str());
    if (m_ConnectError != nullptr)
        *m_ConnectError = why;
    return CONNECT_FAILED;
}

CTCPConnection::EConnectResult CTCPConnection::OpenSocket()
{
    if (!m_AddressValid)
        return Fail("not a dotted IPv4 address");
    // Non-blocking, so that connect returns at once and the wait can be shared with the wake-up
    // descriptor.
    m_Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_Socket < 0)
        return Fail(std::string("cannot create a socket: ") + std::strerror(errno));
    const int on = 1;
    if (::setsockopt(m_Socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0)
        CLogger::Inst().Print("connection: cannot switch Nagle's delay off: %s", std::strerror(errno));
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_Port);
    addr.sin_addr.s_addr = m_Address;

    if (::connect(m_Socket, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        // After either of these two errors the connect goes on in the background, and its outcome
        // is awaited below.
        if (errno != EINPROGRESS && errno != EINTR)
            return Fail(std::strerror(errno));
        // Fixed once, so interrupted polls do not prolong the wait: with a limit of 5000 ms, an
        // interruption after 1200 ms leaves at most 3800.
        const auto deadline
            = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_ConnectTimeoutMs);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd fds[2] = { { m_Socket, POLLOUT, 0 }, { m_WakeFd, POLLIN, 0 } };
            // A negative time-out would make poll wait without limit, so a deadline already passed
            // becomes 0, which only looks.
            const int ready = ::poll(fds, 2, left.count() > 0 ? static_cast<int>(left.count()) : 0);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                return Fail(std::string("waiting for the connect failed: ") + std::strerror(errno));
            // Tested before the socket, so giving up wins even when the connect completes at the
            // same moment. With a descriptor of -1, poll skips the entry and revents stays 0.
            if (fds[1].revents != 0)
                return CONNECT_GIVEN_UP;
            if (ready == 0)
                return Fail("no answer within " + std::to_string(m_ConnectTimeoutMs) + " ms");
            break;
        }
        // A wake-up on the socket only says that the connect is over, not that it worked; SO_ERROR
        // holds the result, 0 for success.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(m_Socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
        if (error != 0)
            return Fail(std::strerror(error));
    }
    // From here on the owner's writes block, as a plain socket's do.
    const int flags = ::fcntl(m_Socket, F_GETFL);
    ::fcntl(m_Socket, F_SETFL, flags & ~O_NONBLOCK);
    return CONNECT_OK;
}

bool CTCPConnection::WaitReadable()
{
    for (;;) {
        pollfd fds[2] = { { m_Socket, POLLIN, 0 }, { m_WakeFd, POLLIN, 0 } };
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        // Giving up also wins over data that is waiting, which then stays unread.
        if (ready < 0 || fds[1].revents != 0)
            return false;
        // Poll reports errors and hang-ups without being asked, so any event counts as readable
        // and the read itself finds out which it is.
        if (fds[0].revents != 0)
            return true;
    }
}

bool CTCPConnection::IsGivenUp() const
{
    // A time-out of 0 makes this a look without waiting; nothing is read from the pipe, so later
    // checks see the same request. With -1 the result is false.
    pollfd wake = { m_WakeFd, POLLIN, 0 };
    return ::poll(&wake, 1, 0) > 0;
}
