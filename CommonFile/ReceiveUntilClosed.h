#pragma once
// The receive loop of a served stream socket: each chunk read is handed to the
// connection's handler under its accept handler's lock, until the stream ends, a read
// fails, waitReadable says to stop or the handler is taken away (a Disconnect); then the
// handler still there is told the stream closed. An interrupted read is tried again.
#include "CommonFile/CLockGuard.h"
#include "CommonFile/IConnectionAcceptHandler.h"
#include "CommonFile/IConnectionHandler.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <sys/socket.h>
#include <sys/types.h>

template <class WaitReadable>
void ReceiveUntilClosed(int socket, char* buf, size_t size, IConnectionAcceptHandler& acceptHandler,
    const std::atomic<IConnectionHandler*>& handler, WaitReadable waitReadable)
{
    while (handler.load() != nullptr) {
        if (!waitReadable())
            break;
        const ssize_t n = ::recv(socket, buf, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        const CLockGuard guard(acceptHandler);
        if (IConnectionHandler* h = handler.load())
            h->OnRecv(buf, static_cast<int>(n));
    }
    const CLockGuard guard(acceptHandler);
    if (IConnectionHandler* h = handler.load())
        h->OnClose();
}
