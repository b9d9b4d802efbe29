/*
 * Accepts loopback connections on one thread and serves each on another. AcceptLoop wraps every
 * accepted socket in a CServedConnection, whose thread gets a handler from the accept handler and
 * then passes it the received bytes under that handler's lock. Connection objects stay in the list
 * until Stop clears it. Stop joins the serving threads, which take the lock before they end, so
 * calling it with that lock held would deadlock.
 */
#include "testserver/CLoopbackAcceptor.h"

#include "CommonFile/CLockGuard.h"
#include "CommonFile/IConnection.h"
#include "CommonFile/IConnectionAcceptHandler.h"
#include "CommonFile/IConnectionHandler.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// One accepted socket: reads on its own thread and delivers under the handler's lock.
class CLoopbackAcceptor::CServedConnection : public IConnection
{
public:
    CServedConnection(IConnectionAcceptHandler* accept, int fd)
        : m_pAccept(accept)
        , m_nFd(fd)
    {
        // Started in the body, when the atomics that Serve uses are already initialised.
        m_Thread = std::thread([this] { Serve(); });
    }
    // The shutdown wakes a blocked recv, so Serve can end and be joined. The descriptor is closed
    // only after that; otherwise its number could be reused while the thread still reads from it.
    ~CServedConnection() override
    {
        ::shutdown(m_nFd, SHUT_RDWR);
        if (m_Thread.joinable())
            m_Thread.join();
        ::close(m_nFd);
    }

    bool Send(const void* data, int len) override
    {
        const char* p = static_cast<const char*>(data);
        while (len > 0) {
            // May take only part of the data: of 1000 bytes it may accept 600, and the loop sends
            // the other 400. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE.
            const ssize_t n = ::send(m_nFd, p, static_cast<size_t>(len), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ::shutdown(m_nFd, SHUT_RDWR);
                return false;
            }
            p += n;
            len -= static_cast<int>(n);
        }
        return true;
    }

    void Disconnect() override
    {
        m_pHandler = nullptr;
        // Covers a call that comes before Serve has stored its handler: Serve then leaves the
        // pointer null and does not enter the read loop.
        m_bDisconnected = true;
        ::shutdown(m_nFd, SHUT_RDWR);
    }

private:
    void Serve()
    {
        IConnectionHandler* handler = m_pAccept->Accept(this);
        {
            const CLockGuard guard(*m_pAccept);
            if (!m_bDisconnected)
                m_pHandler = handler;
        }
        // Reads do not follow package borders; a package of 1500 bytes takes at least two OnRecv
        // calls.
        char buf[1024];
        while (m_pHandler.load() != nullptr) {
            const ssize_t n = ::recv(m_nFd, buf, sizeof buf, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            const CLockGuard guard(*m_pAccept);
            // Loaded again under the lock, as Disconnect may have cleared it during the recv or
            // the wait for the lock.
            if (IConnectionHandler* h = m_pHandler.load())
                h->OnRecv(buf, static_cast<int>(n));
        }
        const CLockGuard guard(*m_pAccept);
        // The exchange lets OnClose run at most once, and not after a Disconnect.
        if (IConnectionHandler* h = m_pHandler.exchange(nullptr))
            h->OnClose();
    }

    IConnectionAcceptHandler* m_pAccept;
    int m_nFd;
    std::atomic<IConnectionHandler*> m_pHandler { nullptr };
    std::atomic<bool> m_bDisconnected { false };
    std::thread m_Thread;
};

CLoopbackAcceptor::CLoopbackAcceptor(IConnectionAcceptHandler* handler)
    : m_pHandler(handler)
{
}

CLoopbackAcceptor::~CLoopbackAcceptor()
{
    Stop();
}

bool CLoopbackAcceptor::Start(unsigned short port)
{
    m_nListen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_nListen < 0)
        return false;
    const int yes = 1;
    ::setsockopt(m_nListen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_nListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || ::listen(m_nListen, 8) != 0) {
        ::close(m_nListen);
        m_nListen = -1;
        return false;
    }
    // Reads back the port actually bound, which the system chose if 0 was asked for.
    socklen_t len = sizeof addr;
    ::getsockname(m_nListen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_nPort = ntohs(addr.sin_port);
    m_AcceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void CLoopbackAcceptor::AcceptLoop()
{
    while (!m_bStopping.load()) {
        // Waits at most 100 ms at a time, so that the loop notices m_bStopping even when no client
        // connects.
        pollfd p { m_nListen, POLLIN, 0 };
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int fd = ::accept(m_nListen, nullptr, nullptr);
        if (fd < 0)
            continue;
        // Answers are small and wait for nothing, as the client's requests do.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Connections.push_back(std::make_unique<CServedConnection>(m_pHandler, fd));
    }
}

void CLoopbackAcceptor::Stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (m_nListen < 0)
        return;
    m_bStopping = true;
    if (m_AcceptThread.joinable())
        m_AcceptThread.join();
    ::close(m_nListen);
    m_nListen = -1;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Connections.clear();
}
