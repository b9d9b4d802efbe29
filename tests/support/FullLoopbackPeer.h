#pragma once
// A loopback peer whose accept queue is already full, so a connect to it stays pending
// until the peer accepts (or for ever).
#include "support/LoopbackPeer.h"

struct SFullLoopbackPeer
{
    SFullLoopbackPeer()
        : Peer(true, 0)
    {
        // With a backlog of 0 one connection fills the queue; the next SYN is dropped.
        Filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(Peer.Port());
        ::connect(Filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    ~SFullLoopbackPeer() { ::close(Filler); }
    SFullLoopbackPeer(const SFullLoopbackPeer&) = delete;
    SFullLoopbackPeer& operator=(const SFullLoopbackPeer&) = delete;

    CLoopbackPeer Peer;
    int Filler;
};
