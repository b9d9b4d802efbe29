#include "CommonFile/CPackageConn.h"

#include "CommonFile/CLockGuard.h"
#include "CommonFile/IConnection.h"
#include "CommonFile/ILock.h"
#include "engine/CLogger.h"
#include "engine/EveryFrame.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Queue markers; see the header.
constexpr unsigned int MarkerClosed = 0;
constexpr unsigned int MarkerConnected = 1;
constexpr unsigned int MarkerConnectFailed = 0xFFFF;
constexpr int ConnectFailedSize = 6;

} // namespace

CPackageConn::CPackageConn(unsigned short count)
    : m_Lock(ILock::CreateLock())
    , m_Conn(nullptr)
    , m_Processing(&m_RecvB)
    , m_Incoming(&m_RecvA)
    , m_Funcs(count)
    , m_Reassembler(MaxPackage)
    , m_CloseCount(0)
{
}

CPackageConn::~CPackageConn() = default;

bool CPackageConn::Send(const void* data, int len)
{
    if (len < 0 || len > MaxPackage || (data == nullptr && len > 0)) {
        CLogger::Inst().Print("package connection: refused to send a package of %d bytes", len);
        return false;
    }
    m_SendBuf.Write(data, static_cast<unsigned short>(len));
    if (m_Watch && len >= 4)
        m_Watch(true, static_cast<unsigned short>(CPackageReassembler::ReadU16(static_cast<const char*>(data) + 2)));
    return true;
}

QV_EVERY_FRAME void CPackageConn::FlushSendBuf()
{
    // The send buffer is the main thread's own; only the connection needs the lock.
    if (m_SendBuf.GetBufLen() == 0)
        return;
    const CLockGuard guard(*this);
    if (m_Conn != nullptr && m_SendBuf.GetBufLen() > 0)
        m_Conn->Send(m_SendBuf.GetBuffer(), static_cast<int>(m_SendBuf.GetBufLen()));
    m_SendBuf.Clear();
}

QV_EVERY_FRAME void CPackageConn::Update()
{
    // Nothing came. What a Close left unhandled stays unhandled: the next swap drops it.
    if (!m_bQueued.load(std::memory_order_acquire))
        return;
    {
        const CLockGuard guard(*this);
        m_bQueued.store(false, std::memory_order_relaxed);
        std::swap(m_Processing, m_Incoming);
        m_Incoming->Clear();
    }
    const bool burst = m_Processing->GetBufLen() >= BURST_BYTES;
    // May destroy this object.
    HandleAllPackages();
    // What the burst's handlers made and let go of (replaced battles, their fighters)
    // goes back to the system once the burst is applied, not kept for the rest of the
    // run. All the allocator's arenas: the network thread's too.
    if (burst)
        ::malloc_trim(0);
}

void CPackageConn::HandleAllPackages()
{
    while (m_Processing->GetBytesLeft() >= 2) {
        const char* package = m_Processing->GetCurBuffer();
        const unsigned int length = CPackageReassembler::ReadU16(package);
        if (length == MarkerClosed) {
            Close();
            return;
        }
        if (length == MarkerConnected) {
            m_Processing->Read(nullptr, 2);
            OnConnected();
            continue;
        }
        if (length == MarkerConnectFailed) {
            unsigned int closeCount = 0;
            std::memcpy(&closeCount, package + 2, sizeof closeCount);
            m_Processing->Read(nullptr, ConnectFailedSize);
            if (closeCount == m_CloseCount) {
                OnConnectFailed();
                return;
            }
            continue;
        }
        const auto type = static_cast<unsigned short>(CPackageReassembler::ReadU16(package + 2));
        const PackageFunc fn = GetPackageFunc(type);
        m_Processing->Read(nullptr, static_cast<unsigned short>(length + 2));
        if (m_Watch)
            m_Watch(false, type);
        if (fn != nullptr)
            (this->*fn)(package);
    }
    // A queue a burst made large is not kept at that size: a frame's queue is small.
    if (m_Processing->GetCapacity() >= BURST_BYTES)
        m_Processing->Release();
}

void CPackageConn::OnRecv(const char* data, int len)
{
    // The queue is bytes: the packages of a read go in with one write (a run longer
    // than one write can move, in pieces).
    m_Reassembler.FeedRuns(data, len, [this](const char* packages, int bytes) {
        for (int at = 0; at < bytes; at += 0xFFFF)
            OnPackage(packages + at, std::min(bytes - at, 0xFFFF));
    });
}

void CPackageConn::OnPackage(const char* data, int len)
{
    if (data == nullptr) {
        const char marker[2] = { static_cast<char>(len != 0 ? MarkerConnected : MarkerClosed), 0 };
        m_Incoming->Write(marker, 2);
    } else {
        m_Incoming->Write(data, static_cast<unsigned short>(len));
    }
    m_bQueued.store(true, std::memory_order_release);
}

void CPackageConn::OnClose()
{
    OnPackage(nullptr, 0);
    m_Conn = nullptr;
}

void CPackageConn::Close()
{
    {
        const CLockGuard guard(*this);
        ++m_CloseCount;
        IConnection* conn = std::exchange(m_Conn, nullptr);
        if (conn != nullptr) {
            conn->Disconnect();
            OnPackage(nullptr, 0);
            return;
        }
    }
    // May destroy this object.
    OnDisconnected();
}

IConnectionHandler* CPackageConn::Accept(IConnection* c)
{
    const CLockGuard guard(*this);
    if (c == nullptr) {
        char report[ConnectFailedSize] = { static_cast<char>(0xFF), static_cast<char>(0xFF) };
        std::memcpy(report + 2, &m_CloseCount, sizeof m_CloseCount);
        m_Incoming->Write(report, sizeof report);
        m_bQueued.store(true, std::memory_order_release);
        return nullptr;
    }
    m_Conn = c;
    // A new stream: a partial package of an earlier connection must not prefix it.
    m_Reassembler.Reset();
    OnPackage(nullptr, 1);
    return this;
}

void CPackageConn::Lock()
{
    m_Lock->Lock();
}

void CPackageConn::Unlock()
{
    m_Lock->Unlock();
}
