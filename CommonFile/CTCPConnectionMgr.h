#pragma once

#include "CommonFile/IConnectionMgr.h"

class IThread;

// The TCP connection manager: one connection, and so one network thread, at a time.
// Main thread only.
//
// Points of attention:
// - Join() first asks the connection to give up (a pending connect or a waiting read ends
//   at once), then waits. An owner stopping during "connecting" therefore never waits for
//   the system's connect time-out, and a connect that succeeds after the owner closed its
//   side does not keep the thread reading.
// - Connect() joins the thread of the previous connection first, so the thread of a
//   failed connect is never left unjoined.
class CTCPConnectionMgr : public IConnectionMgr
{
public:
    static constexpr int DefaultConnectTimeoutMs = 15000;

    explicit CTCPConnectionMgr(int connectTimeoutMs = DefaultConnectTimeoutMs);
    CTCPConnectionMgr(const CTCPConnectionMgr&) = delete;
    CTCPConnectionMgr& operator=(const CTCPConnectionMgr&) = delete;
    // Joins a remaining thread.
    ~CTCPConnectionMgr() override;

    void Start() override { }
    void Stop() override { }
    void SetHandler(IConnectionAcceptHandler* h) override { m_Handler = h; }
    int Connect(const char* address, unsigned short port) override;
    void Join() override;
    std::string GetConnectError() const override { return m_ConnectError; }

private:
    IConnectionAcceptHandler* m_Handler;
    IThread* m_Thread;
    int m_ConnectTimeoutMs;
    // Written by Join, polled by the network thread: readable means "give up".
    int m_WakeRead;
    int m_WakeWrite;
    // Written by the network thread before it reports a failed connect; read after Join.
    std::string m_ConnectError;
};
