#pragma once

#include "CommonFile/CLockGuard.h"
#include "CommonFile/IConnectionAcceptHandler.h"
#include "CommonFile/TPackageFuncTable.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class CPackageConnHandler;
class ILock;

// The server's side of the package protocol: one CPackageConnHandler per accepted
// connection, and every package dispatched at once, on the network thread that received
// it, under this listener's one lock, to a member function of its handler.
//
// Points of attention:
// - The peers are not authenticated: serve on 127.0.0.1 only unless something in front
//   checks them.
// - The lock remembers its holder, so Close(), Send() and CloseAllConn() take it only
//   when the calling thread does not hold it already. A handler's Close() delivers the
//   closed marker, whose dispatch calls Close() again on the same thread; with a plain
//   lock that second call could not tell itself from a stranger's.
// - The listener holds one reference to each handler from Accept until the closed marker;
//   that reference is dropped exactly once, however many times Close() is called.
// - Package functions get the package's address only; they read through a TPackageCopy.
class CPackageConnListener : public IConnectionAcceptHandler
{
public:
    typedef void (CPackageConnHandler::*PackageFunc)(const void* package);

    // The largest package, length field included.
    static constexpr int MaxPackage = 4096;

    explicit CPackageConnListener(unsigned short count);
    CPackageConnListener(const CPackageConnListener&) = delete;
    CPackageConnListener& operator=(const CPackageConnListener&) = delete;
    // Every connection must be closed and its network thread joined first.
    ~CPackageConnListener() override;

    // Before serving. T::GetTypeID() must lie below the table size.
    template <class T> void RegisterPackageFunc(PackageFunc fn) { m_Funcs.Register(T::GetTypeID(), fn); }
    void RegisterPackageFunc(unsigned short type, PackageFunc fn) { m_Funcs.Register(type, fn); }
    PackageFunc GetPackageFunc(unsigned short type) const { return m_Funcs.Get(type); }

    IConnectionHandler* Accept(IConnection* c) override;
    void Lock() override;
    void Unlock() override;
    bool IsLockedByCaller() const { return m_Owner.load() == std::this_thread::get_id(); }
    // The lock for the caller's scope, taken only when the calling thread does not hold
    // it already (empty then).
    [[nodiscard]] std::optional<CLockGuard<CPackageConnListener>> LockUnlessHeld();

    // Lock held. A null data delivers the connected (len not 0) or the closed (len 0)
    // marker; the closed marker first takes h off the list.
    void OnPackage(CPackageConnHandler* h, const char* data, int len);
    virtual void HandlePackage(CPackageConnHandler* h, const char* data, int len);
    virtual CPackageConnHandler* CreateHandler(IConnection* c);

    // Lock held.
    void AddConn(CPackageConnHandler* h);
    void RemoveConn(CPackageConnHandler* h);
    // Closes every handler of the list.
    void CloseAllConn();

private:
    std::unique_ptr<ILock> m_Lock;
    std::atomic<std::thread::id> m_Owner;
    TPackageFuncTable<PackageFunc> m_Funcs;
    CPackageConnHandler* m_Head;
};
