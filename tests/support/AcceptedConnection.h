#pragma once
// The server's end of a loopback connection for tests: a loopback peer whose accepted
// connection is served to an accept handler (a package listener) from its own thread, the
// way the transport serves an outgoing connection. Every wait is bounded.
#include "CommonFile/CLockGuard.h"
#include "CommonFile/IConnection.h"
#include "CommonFile/IConnectionAcceptHandler.h"
#include "CommonFile/IConnectionHandler.h"
#include "CommonFile/ReceiveUntilClosed.h"
#include "support/LoopbackPeer.h"

#include <atomic>
#include <string>
#include <thread>

class CAcceptedConnection : public IConnection
{
public:
    explicit CAcceptedConnection(IConnectionAcceptHandler* handler)
        : m_AcceptHandler(handler)
    {
    }
    ~CAcceptedConnection() override
    {
        if (m_Peer.Socket() >= 0)
            ::shutdown(m_Peer.Socket(), SHUT_RDWR);
        if (m_Thread.joinable())
            m_Thread.join();
    }
    CAcceptedConnection(const CAcceptedConnection&) = delete;
    CAcceptedConnection& operator=(const CAcceptedConnection&) = delete;

    unsigned short Port() const { return m_Peer.Port(); }

    // Waits for the client and starts serving it.
    bool Accept(int timeoutMs = 5000)
    {
        if (!m_Peer.Accept(timeoutMs))
            return false;
        m_Thread = std::thread([this] { Serve(); });
        return true;
    }

    // True once the stream has ended.
    bool IsEnded() const { return m_Ended.load(); }

    bool Send(const void* data, int len) override
    {
        return m_Peer.Send(std::string(static_cast<const char*>(data), static_cast<size_t>(len)));
    }

    void Disconnect() override
    {
        m_Handler = nullptr;
        m_Disconnected = true;
        ::shutdown(m_Peer.Socket(), SHUT_RDWR);
    }

private:
    void Serve()
    {
        IConnectionHandler* handler = m_AcceptHandler->Accept(this);
        {
            const CLockGuard guard(*m_AcceptHandler);
            if (!m_Disconnected)
                m_Handler = handler;
        }
        // The socket blocks: a read waits until bytes come or the stream ends.
        char buf[1024];
        ReceiveUntilClosed(m_Peer.Socket(), buf, sizeof buf, *m_AcceptHandler, m_Handler, [] { return true; });
        m_Ended = true;
    }

    CLoopbackPeer m_Peer;
    IConnectionAcceptHandler* m_AcceptHandler;
    std::thread m_Thread;
    std::atomic<IConnectionHandler*> m_Handler { nullptr };
    std::atomic<bool> m_Disconnected { false };
    std::atomic<bool> m_Ended { false };
};
