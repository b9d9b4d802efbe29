#include "CommonFile/CPackageConnHandler.h"

#include "CommonFile/CPackageConnListener.h"
#include "CommonFile/CReference.h"
#include "CommonFile/IConnection.h"

CPackageConnHandler::CPackageConnHandler(CPackageConnListener* listener, IConnection* c)
    : m_Listener(listener)
    , m_Conn(c)
    , m_Reassembler(CPackageConnListener::MaxPackage)
    , m_ReleasePending(false)
{
}

void CPackageConnHandler::Close()
{
    // This object may be gone before the lock is released.
    CPackageConnListener* listener = m_Listener;
    const auto held = listener->LockUnlessHeld();
    if (m_Conn != nullptr) {
        IConnection* conn = m_Conn;
        m_Conn = nullptr;
        conn->Disconnect();
        listener->OnPackage(this, nullptr, 0);
    } else if (m_ReleasePending) {
        m_ReleasePending = false;
        Release();
    }
}

bool CPackageConnHandler::Send(const void* data, int len)
{
    const auto held = m_Listener->LockUnlessHeld();
    return m_Conn != nullptr && m_Conn->Send(data, len);
}

void CPackageConnHandler::OnRecv(const char* data, int len)
{
    // A package function may close this handler; it stays alive to the end of this read.
    CReference<CPackageConnHandler> self(this);
    m_Reassembler.Feed(data, len, [this](const char* package, int length) {
        if (m_Conn != nullptr)
            m_Listener->OnPackage(this, package, length);
    });
}

void CPackageConnHandler::OnClose()
{
    m_Conn = nullptr;
    // May destroy this object.
    m_Listener->OnPackage(this, nullptr, 0);
}
