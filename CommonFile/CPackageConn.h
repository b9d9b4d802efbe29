#pragma once

#include "CommonFile/CBufFile.h"
#include "CommonFile/CPackageReassembler.h"
#include "CommonFile/IConnectionAcceptHandler.h"
#include "CommonFile/IConnectionHandler.h"
#include "CommonFile/TPackageFuncTable.h"

#include <atomic>
#include <functional>
#include <memory>

class IConnection;
class ILock;

// The client's package connection over one transport connection. The network thread cuts
// the stream into packages and queues them; once per frame the main thread takes the
// queue (Update) and dispatches each package by its type id to a member function. Sends of
// a frame are collected and leave in one transport write (FlushSendBuf).
//
// Points of attention:
// - The queue carries three markers besides packages, never confused with one because the
//   reassembly lets no length below 2 or above 65,533 through: length 0 "closed", length 1
//   "connected", and length 0xFFFF "connect failed" followed by a uint32 close count. So
//   OnConnected, the packages, OnDisconnected and OnConnectFailed all run on the main
//   thread, in arrival order.
// - A failed-connect report queued before a later Close() belongs to an attempt the owner
//   has given up; it is dropped, so the owner never hears of it after stopping.
// - The closed marker calls Close() and a live failed-connect report calls
//   OnConnectFailed(); either may destroy this object (the client stops itself), so the
//   dispatch returns at once after them, and Close() touches nothing after OnDisconnected().
// - The lock is not recursive. Update holds it only to swap the queues, and OnDisconnected()
//   is called after it is released: the handlers run without it and may Send and Close.
//   Most frames nothing came and nothing is sent: then neither Update nor FlushSendBuf
//   takes the lock.
// - A package function gets the package's address only. A peer may send fewer bytes than
//   the record it reads, so package functions read through a zero-filled aligned copy
//   (TPackageCopy).
// - Send refuses a package longer than 65,535 bytes instead of cutting it.
class CPackageConn : public IConnectionHandler, public IConnectionAcceptHandler
{
public:
    typedef void (CPackageConn::*PackageFunc)(const void* package);

    static constexpr int MaxPackage = 0xFFFF;
    // A frame's queue of this size or more is a burst: once it is applied, the queue's
    // storage and the memory its handlers freed are given back.
    static constexpr size_t BURST_BYTES = 1u << 20;

    explicit CPackageConn(unsigned short count);
    CPackageConn(const CPackageConn&) = delete;
    CPackageConn& operator=(const CPackageConn&) = delete;
    // The transport must be closed and its thread joined first.
    ~CPackageConn() override;

    // Main thread, before connecting. T::GetTypeID() must lie below the table size.
    template <class T> void RegisterPackageFunc(PackageFunc fn) { m_Funcs.Register(T::GetTypeID(), fn); }
    PackageFunc GetPackageFunc(unsigned short type) const { return m_Funcs.Get(type); }

    // Main thread. Queues one package (header included) for the next FlushSendBuf; false,
    // and nothing queued, when it is longer than 65,535 bytes.
    bool Send(const void* data, int len);
    template <class T> bool Send(const T& msg)
    {
        static_assert(sizeof(T) <= MaxPackage, "a package is at most 65,535 bytes");
        return Send(&msg, static_cast<int>(sizeof(T)));
    }
    // Main thread: told the type id of every package as it is queued (sent true) and as it
    // is dispatched (sent false), for a log of what crossed the wire; none by default.
    using PackageWatch = std::function<void(bool sent, unsigned short type)>;
    void SetPackageWatch(PackageWatch watch) { m_Watch = std::move(watch); }
    // Main thread, end of frame: everything queued in one transport write when connected;
    // dropped otherwise.
    void FlushSendBuf();
    // Main thread, start of frame: takes the queue and dispatches it.
    void Update();
    void HandleAllPackages();

    // Network thread, lock held by the transport.
    void OnRecv(const char* data, int len) override;
    void OnClose() override;

    // Main thread. Disconnects when connected (the closed marker follows); otherwise
    // reports OnDisconnected() at once.
    virtual void Close();
    virtual void OnConnected() { }
    virtual void OnDisconnected() { }
    virtual void OnConnectFailed() { }

    // Network thread, without the lock.
    IConnectionHandler* Accept(IConnection* c) override;
    void Lock() override;
    void Unlock() override;

protected:
    // Lock held. A null data queues the connected (len not 0) or the closed (len 0) marker.
    void OnPackage(const char* data, int len);

private:
    std::unique_ptr<ILock> m_Lock;
    // Null while not connected: the one connection state.
    IConnection* m_Conn;
    CBufFile m_RecvA;
    CBufFile m_RecvB;
    CBufFile* m_Processing;
    CBufFile* m_Incoming;
    // Set with the lock held whenever the incoming queue was written, cleared by the swap.
    std::atomic<bool> m_bQueued { false };
    TPackageFuncTable<PackageFunc> m_Funcs;
    CPackageReassembler m_Reassembler;
    CBufFile m_SendBuf;
    PackageWatch m_Watch;
    // Counts Close() calls; stamps failed-connect reports (written under the lock, on the
    // main thread only).
    unsigned int m_CloseCount;
};
