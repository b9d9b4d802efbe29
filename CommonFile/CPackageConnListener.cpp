/*
 * Turns network events into calls on per-connection handlers, all under one lock that knows its
 * holder. Connect and close are fed in as two-byte marker packages whose length field is 1 or 0,
 * so they take the same dispatch path as received data. OnPackage picks the marker; HandlePackage
 * reads the length field and calls Init, Close or the function registered for the type.
 */
#include "CommonFile/CPackageConnListener.h"

#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CReference.h"
#include "CommonFile/ILock.h"
#include "engine/CLogger.h"

CPackageConnListener::CPackageConnListener(unsigned short count)
    : m_Lock(ILock::CreateLock())
    , m_Owner()
    , m_Funcs(count)
    , m_Head(nullptr)
{
}

CPackageConnListener::~CPackageConnListener() = default;

IConnectionHandler* CPackageConnListener::Accept(IConnection* c)
{
    if (c == nullptr) {
        CLogger::Inst().Print("package listener: connect failed, nothing to serve");
        return nullptr;
    }
    CPackageConnHandler* h = nullptr;
    bool open = false;
    {
        const CLockGuard guard(*this);
        h = CreateHandler(c);
        // Keeps h alive even if its Init closes it.
        CReference<CPackageConnHandler> keep(h);
        // This is the listener's own reference; the one in keep is given back at the end of this
        // block, before the guard, declared earlier, unlocks.
        h->AddRef();
        OnPackage(h, nullptr, 1);
        open = h->m_Conn != nullptr;
        if (open)
            AddConn(h);
    }
    return open ? h : nullptr;
}

void CPackageConnListener::Lock()
{
    m_Lock->Lock();
    m_Owner = std::this_thread::get_id();
}

void CPackageConnListener::Unlock()
{
    // Cleared while the lock is still held; after m_Lock->Unlock() this could wipe the id the next
    // holder has just stored.
    m_Owner = std::thread::id();
    m_Lock->Unlock();
}

std::optional<CLockGuard<CPackageConnListener>> CPackageConnListener::LockUnlessHeld()
{
    if (IsLockedByCaller())
        return std::nullopt;
    return std::optional<CLockGuard<CPackageConnListener>>(std::in_place, *this);
}

void CPackageConnListener::OnPackage(CPackageConnHandler* h, const char* data, int len)
{
    if (data != nullptr) {
        HandlePackage(h, data, len);
        return;
    }
    if (len != 0) {
        static const char connected[2] = { 1, 0 };
        HandlePackage(h, connected, 2);
        return;
    }
    static const char closed[2] = { 0, 0 };
    RemoveConn(h);
    // Set before the dispatch, so the Close that the marker leads to already finds it.
    h->m_ReleasePending = true;
    HandlePackage(h, closed, 2);
}

void CPackageConnListener::HandlePackage(CPackageConnHandler* h, const char* data, int /*len*/)
{
    const unsigned int length = CPackageReassembler::ReadU16(data);
    if (length == 0) {
        h->Close();
        return;
    }
    if (length == 1) {
        h->Init();
        return;
    }
    // Lengths 0 and 1 are used up by the markers, so a type id follows at offset 2; a null
    // function means the package is ignored.
    const PackageFunc fn
        = GetPackageFunc(static_cast<unsigned short>(CPackageReassembler::ReadU16(data + 2)));
    if (fn != nullptr)
        (h->*fn)(data);
}

CPackageConnHandler* CPackageConnListener::CreateHandler(IConnection* c)
{
    return new CPackageConnHandler(this, c);
}

void CPackageConnListener::AddConn(CPackageConnHandler* h)
{
    h->LinkBefore(m_Head);
}

void CPackageConnListener::RemoveConn(CPackageConnHandler* h)
{
    h->Unlink();
}

void CPackageConnListener::CloseAllConn()
{
    const auto held = LockUnlessHeld();
    // Each Close takes its handler off the list, and so may the handlers' own reactions:
    // always take the head again instead of keeping a cursor.
    while (m_Head != nullptr) {
        // Holds the handler through Close, which may drop the listener's reference.
        CReference<CPackageConnHandler> h(m_Head);
        h->Close();
    }
}
