/*
 * Runs one connection at a time on a network thread and keeps the pipe that tells it to give up.
 * Connect joins the previous thread, then starts a new one on a fresh connection. Join writes to
 * the pipe, waits for the thread and empties the pipe for the next connection.
 */
#include "CommonFile/CTCPConnectionMgr.h"

#include "CommonFile/CTCPConnection.h"
#include "CommonFile/IThread.h"
#include "engine/CLogger.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

IConnectionMgr* IConnectionMgr::Inst()
{
    static CTCPConnectionMgr s_Mgr;
    return &s_Mgr;
}

CTCPConnectionMgr::CTCPConnectionMgr(int connectTimeoutMs)
    : m_Handler(nullptr)
    , m_Thread(nullptr)
    , m_ConnectTimeoutMs(connectTimeoutMs)
    , m_WakeRead(-1)
    , m_WakeWrite(-1)
{
    int fds[2];
    // With both ends non-blocking, the drain in Join stops at an empty pipe and a full one cannot
    // block the wake-up.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_WakeRead = fds[0];
        m_WakeWrite = fds[1];
    } else {
        CLogger::Inst().Print(
            "connection manager: no wake-up pipe (%s); a pending connect cannot be given up",
            std::strerror(errno));
    }
}

CTCPConnectionMgr::~CTCPConnectionMgr()
{
    Join();
    if (m_WakeRead >= 0)
        ::close(m_WakeRead);
    if (m_WakeWrite >= 0)
        ::close(m_WakeWrite);
}

int CTCPConnectionMgr::Connect(const char* address, unsigned short port)
{
    Join();
    if (m_Handler == nullptr) {
        CLogger::Inst().Print("connection manager: connect without a handler");
        return EINVAL;
    }
    m_ConnectError.clear();
    in_addr addr {};
    const bool valid = address != nullptr && ::inet_pton(AF_INET, address, &addr) == 1;
    // A bad address is only logged here: the thread still starts, with valid passed as false, and
    // Connect returns 0.
    if (!valid)
        CLogger::Inst().Print(
            "connection manager: \"%s\" is not a dotted IPv4 address", address ? address : "");

    CTCPConnection* conn
        = new CTCPConnection(addr.s_addr, valid, port, m_Handler, m_WakeRead, m_ConnectTimeoutMs, &m_ConnectError);
    IThread* thread = IThread::CreateThread(&CTCPConnection::Worker, conn);
    const int result = thread->Start();
    if (result != 0) {
        CLogger::Inst().Print(
            "connection manager: cannot start the network thread: %s", std::strerror(result));
        // The worker never ran, so the connection is still ours to delete.
        delete thread;
        delete conn;
        m_ConnectError = std::string("cannot start the network thread: ") + std::strerror(result);
        return result;
    }
    m_Thread = thread;
    return 0;
}

void CTCPConnectionMgr::Join()
{
    if (m_Thread == nullptr)
        return;
    const char wake = 1;
    // EAGAIN means the pipe is full, so it is already readable.
    if (m_WakeWrite >= 0 && ::write(m_WakeWrite, &wake, 1) < 0 && errno != EAGAIN)
        CLogger::Inst().Print("connection manager: cannot wake the network thread: %s", std::strerror(errno));
    m_Thread->Join();
    delete m_Thread;
    m_Thread = nullptr;
    // A wake byte left behind would make the next connection give up at once.
    char drain[16];
    while (m_WakeRead >= 0 && ::read(m_WakeRead, drain, sizeof drain) > 0) { }
}
