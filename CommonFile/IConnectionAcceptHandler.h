#pragma once

class IConnection;
class IConnectionHandler;

// The layer above the transport: told the result of a connect, and owner of the lock
// that the transport holds around every delivery.
class IConnectionAcceptHandler
{
public:
    virtual ~IConnectionAcceptHandler() = default;
    // On the network thread, without the lock. c is the new connection, or null when
    // the connect failed. Returns the handler of c's stream, or null to take nothing.
    virtual IConnectionHandler* Accept(IConnection* c) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};
