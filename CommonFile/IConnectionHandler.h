#pragma once

// Receives one connection's stream. The transport calls both on its network thread
// with the accept handler's lock held.
class IConnectionHandler
{
public:
    virtual ~IConnectionHandler() = default;
    // Up to one read's worth of bytes, in stream order; valid only during the call.
    virtual void OnRecv(const char* data, int len) = 0;
    // The peer closed or a read failed; told once, after the last OnRecv, unless the
    // connection was disconnected first.
    virtual void OnClose() = 0;
};
