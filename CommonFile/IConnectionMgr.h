#pragma once

#include <string>

class IConnectionAcceptHandler;

// Opens connections to a server; one network thread per connection.
class IConnectionMgr
{
public:
    virtual ~IConnectionMgr() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // The accept handler of the next Connect.
    virtual void SetHandler(IConnectionAcceptHandler* h) = 0;
    // address is a dotted IPv4 text (no name lookup). Returns 0 when the network thread
    // started; everything after that is reported to the accept handler.
    virtual int Connect(const char* address, unsigned short port) = 0;
    // Waits until the network thread has ended and forgets it.
    virtual void Join() = 0;
    // Why the last connect failed ("Connection refused"), once its thread has been joined;
    // empty when it did not fail or the manager cannot tell.
    virtual std::string GetConnectError() const { return std::string(); }

    // The process-wide manager, made on first use.
    static IConnectionMgr* Inst();
};
