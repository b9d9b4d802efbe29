#pragma once

#include "CommonFile/CIntrusiveNode.h"
#include "CommonFile/CPackageReassembler.h"
#include "CommonFile/CReferenceObject.h"
#include "CommonFile/IConnectionHandler.h"

class CPackageConnListener;
class IConnection;

// The server's handler of one connection: reassembles its stream and passes every whole
// package to its listener. Reference counted under the listener's lock; the listener's
// own reference lasts from Accept until the closed marker, and so does its place in the
// listener's list of live handlers.
//
// Points of attention:
// - Close() may drop the last reference and so destroy this object; nothing touches a
//   member after a call that can close it.
// - Packages of a read that follow the one whose function closed this handler are dropped.
class CPackageConnHandler : public CReferenceObject,
                            public IConnectionHandler,
                            public CIntrusiveNode<CPackageConnHandler>
{
public:
    CPackageConnHandler(CPackageConnListener* listener, IConnection* c);
    CPackageConnHandler(const CPackageConnHandler&) = delete;
    CPackageConnHandler& operator=(const CPackageConnHandler&) = delete;
    ~CPackageConnHandler() override = default;

    // Runs with the connected marker, before any package.
    virtual void Init() { }
    // When connected: disconnects and delivers the closed marker. From the closed marker's
    // dispatch: drops the listener's reference. Otherwise nothing.
    virtual void Close();
    // Straight to the transport; false when not connected or the write failed.
    virtual bool Send(const void* data, int len);

    // Network thread, listener's lock held by the transport.
    void OnRecv(const char* data, int len) override;
    void OnClose() override;

private:
    friend class CPackageConnListener;

    CPackageConnListener* m_Listener;
    IConnection* m_Conn;
    CPackageReassembler m_Reassembler;
    // Set while the closed marker is delivered: the Close() it calls drops the listener's
    // reference.
    bool m_ReleasePending;
};
