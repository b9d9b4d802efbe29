#pragma once

// One TCP connection as the layer above sees it. The transport's network thread owns
// it and deletes it when it ends; the layer above may use it only between the Accept()
// that hands it over and its own Disconnect() or the OnClose() it is told.
class IConnection
{
public:
    virtual ~IConnection() = default;
    // Writes all len bytes, blocking. False when the connection failed; it is then shut
    // down, and its network thread reports the close as usual.
    virtual bool Send(const void* data, int len) = 0;
    // Called with the accept handler's lock held: nothing more is delivered to the
    // connection handler, and the socket is shut down (the network thread closes it).
    virtual void Disconnect() = 0;
};
