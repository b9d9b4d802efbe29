#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class IConnectionAcceptHandler;

// A listening socket on 127.0.0.1 that hands every accepted connection to an accept
// handler (a package listener) and serves it from a thread of its own, the way the
// client's transport serves its outgoing connection. Loopback only: the game server
// behind it is test support and trusts no one beyond this machine.
class CLoopbackAcceptor
{
public:
    explicit CLoopbackAcceptor(IConnectionAcceptHandler* handler);
    ~CLoopbackAcceptor();
    CLoopbackAcceptor(const CLoopbackAcceptor&) = delete;
    CLoopbackAcceptor& operator=(const CLoopbackAcceptor&) = delete;

    // Binds 127.0.0.1:port (0 picks a free one) and starts accepting; false on failure.
    bool Start(unsigned short port);
    unsigned short GetPort() const { return m_nPort; }
    // Stops accepting, ends every connection and joins every thread.
    void Stop();

private:
    class CServedConnection;

    void AcceptLoop();

    IConnectionAcceptHandler* m_pHandler;
    int m_nListen = -1;
    unsigned short m_nPort = 0;
    std::atomic<bool> m_bStopping { false };
    std::thread m_AcceptThread;
    std::mutex m_Mutex;
    std::vector<std::unique_ptr<CServedConnection>> m_Connections;
};
