#pragma once
// The server's end of a loopback connection for tests: listens on 127.0.0.1 (ephemeral
// port), accepts one connection and serves it to an accept handler (a package listener)
// from its own thread, the way the transport serves an outgoing connection. Every wait is
// bounded.
#include "CommonFile/IConnection.h"
#include "CommonFile/IConnectionAcceptHandler.h"
#include "CommonFile/IConnectionHandler.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class CAcceptedConnection : public IConnection
{
public:
    explicit CAcceptedConnection(IConnectionAcceptHandler* handler)
        : m_AcceptHandler(handler)
    {
        m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t size = sizeof addr;
        ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&addr), &size);
        m_Port = ntohs(addr.sin_port);
        ::listen(m_Listener, 4);
    }
    ~CAcceptedConnection() override
    {
        if (m_Socket >= 0)
            ::shutdown(m_Socket, SHUT_RDWR);
        if (m_Thread.joinable())
            m_Thread.join();
        if (m_Socket >= 0)
            ::close(m_Socket);
        ::close(m_Listener);
    }
    CAcceptedConnection(const CAcceptedConnection&) = delete;
    CAcceptedConnection& operator=(const CAcceptedConnection&) = delete;

    unsigned short Port() const { return m_Port; }

    // Waits for the client and starts serving it.
    bool Accept(int timeoutMs = 5000)
    {
        pollfd fd = { m_Listener, POLLIN, 0 };
        if (::poll(&fd, 1, timeoutMs) != 1)
            return false;
        m_Socket = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (m_Socket < 0)
            return false;
        m_Thread = std::thread([this] { Serve(); });
        return true;
    }

    // True once the stream has ended and the handler has been told.
    bool IsEnded() const { return m_Ended.load(); }

    bool Send(const void* data, int len) override
    {
        const char* p = static_cast<const char*>(data);
        while (len > 0) {
            const ssize_t n = ::send(m_Socket, p, static_cast<size_t>(len), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            p += n;
            len -= static_cast<int>(n);
        }
        return true;
    }

    void Disconnect() override
    {
        m_Handler = nullptr;
        m_Disconnected = true;
        ::shutdown(m_Socket, SHUT_RDWR);
    }

private:
    void Serve()
    {
        IConnectionHandler* handler = m_AcceptHandler->Accept(this);
        m_AcceptHandler->Lock();
        if (!m_Disconnected)
            m_Handler = handler;
        m_AcceptHandler->Unlock();
        char buf[1024];
        while (m_Handler.load() != nullptr) {
            const ssize_t n = ::recv(m_Socket, buf, sizeof buf, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            m_AcceptHandler->Lock();
            if (IConnectionHandler* h = m_Handler.load())
                h->OnRecv(buf, static_cast<int>(n));
            m_AcceptHandler->Unlock();
        }
        m_AcceptHandler->Lock();
        if (IConnectionHandler* h = m_Handler.load())
            h->OnClose();
        m_AcceptHandler->Unlock();
        m_Ended = true;
    }

    IConnectionAcceptHandler* m_AcceptHandler;
    int m_Listener = -1;
    int m_Socket = -1;
    unsigned short m_Port = 0;
    std::thread m_Thread;
    std::atomic<IConnectionHandler*> m_Handler { nullptr };
    std::atomic<bool> m_Disconnected { false };
    std::atomic<bool> m_Ended { false };
};
