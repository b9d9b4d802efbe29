#include "app/CGameClient.h"

#include "CommonFile/IConnectionMgr.h"
#include "app/AutoSellKeys.h"
#include "app/HelloWorld.h"
#include "app/LogStreams.h"
#include "engine/CLogger.h"
#include "engine/CSettingsStore.h"
#include "engine/EveryFrame.h"
#include "model/CPlayer.h"
#include "connection/CServerConnection.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <utility>

QV_EVERY_FRAME CGame* CGame::Inst()
{
    return CGameClient::Inst();
}

CGameClient* CGameClient::Inst()
{
    static CGameClient s_Client;
    return &s_Client;
}

CGameClient::CGameClient()
    : m_strServerAddress(DefaultServerAddress)
    , m_nServerPort(DefaultServerPort)
    , m_nSdkSupplier(0)
    , m_pConnMgr(nullptr)
    , m_pConn(nullptr)
    , m_bStopping(false)
    , m_bLoginError(false)
    , m_bDispatching(false)
    , m_bStopRequested(false)
    , m_bConnectFailed(false)
{
    // Numbers look the same whatever locale the process runs in.
    for (std::stringstream& stream : g_logStream)
        stream.imbue(std::locale::classic());
    SetSettingReader(&InitPlayerSetting);
    // Made before this object, the manager is destroyed after it, so the destructor below
    // may still use it.
    IConnectionMgr::Inst();
    IConnectionHost::Install(this);
}

CGameClient::~CGameClient()
{
    // A connection left at exit: end its network thread before it goes.
    if (m_pConn != nullptr) {
        m_pConnMgr->Join();
        delete m_pConn;
    }
    IConnectionHost::Uninstall(this);
}

void CGameClient::SetAccount(const char* account)
{
    m_strAccount = account != nullptr ? account : "";
}

void CGameClient::SetPassword(const char* password)
{
    m_strPassword = password != nullptr ? password : "";
}

void CGameClient::SetServerAdress(const char* address)
{
    m_strServerAddress = address != nullptr ? address : "";
}

void CGameClient::Start()
{
    if (m_pConn != nullptr) {
        // Flushed at once: while the socket is not up the request is dropped here, and
        // cannot go out later beside the one the connect sends.
        m_pConn->SendLogin();
        m_pConn->FlushSendBuf();
        if (m_bAwaitingLogin)
            AwaitLoginAnswer();
        return;
    }
    Tell(CONNECT_STARTED);
    m_pConn = new CServerConnection();
    m_pConn->SetPackageWatch(m_fnPackageWatch);
    m_pConnMgr = IConnectionMgr::Inst();
    m_pConnMgr->SetHandler(m_pConn);
    m_pConnMgr->Start();
    if (m_pConnMgr->Connect(m_strServerAddress.c_str(), static_cast<unsigned short>(m_nServerPort)) != 0) {
        // No network thread: nothing would ever report on this attempt.
        FinishFailedConnect();
    }
}

QV_EVERY_FRAME void CGameClient::DispatchConn()
{
    m_bDispatching = true;
    m_pConn->Update();
    m_bDispatching = false;
}

QV_EVERY_FRAME void CGameClient::Update(unsigned ms)
{
    if (m_pConn != nullptr) {
        DispatchConn();
        if (m_bConnectFailed)
            FinishFailedConnect();
        if (std::exchange(m_bStopRequested, false))
            Stop();
        CheckLoginTimeout();
    }
    if (m_bLoginError) {
        Stop();
        m_bLoginError = false;
    }
    CGame::Update(ms);
    // Read again: the dispatch or a timer may have stopped the client.
    if (m_pConn != nullptr)
        m_pConn->FlushSendBuf();
}

void CGameClient::Stop()
{
    if (m_pConn == nullptr || m_bStopping)
        return;
    if (m_bDispatching) {
        m_bStopRequested = true;
        return;
    }
    m_bStopping = true;
    CServerConnection* conn = m_pConn;
    // The main player ends its battle; the socket is shut down and its closed event queued.
    conn->Close();
    // What is still queued, the closed event included (it tells the player again, so a
    // battle started by a package queued before it is ended too).
    DispatchConn();
    conn->FlushSendBuf();
    m_pConnMgr->Join();
    m_pConnMgr->Stop();
    m_pConn = nullptr;
    delete conn;
    // Whatever the dispatch above asked for concerned the connection just deleted.
    m_bStopRequested = false;
    m_bConnectFailed = false;
    m_bAwaitingLogin = false;
    if (HelloWorld* scene = HelloWorld::Existing())
        scene->OnDisconnected();
    CPlayer::DestroyMainPlayer();
    m_bStopping = false;
}

void CGameClient::Tell(EConnectEvent event, const std::string& reason) const
{
    if (m_fnConnectWatcher)
        m_fnConnectWatcher(event, m_strServerAddress + ":" + std::to_string(m_nServerPort), reason);
}

void CGameClient::OnConnected()
{
    Tell(CONNECT_DONE);
    m_fLoginTimeout = StoredLoginTimeout();
    AwaitLoginAnswer();
}

double CGameClient::StoredLoginTimeout(std::string* problem)
{
    const CSettingsStore& store = CSettingsStore::Inst();
    if (!store.HasKey(LoginTimeoutKey))
        return DefaultLoginTimeout;
    // A value that is no time at all would close every connection at once.
    const double stored = store.GetDouble(LoginTimeoutKey, std::nan(""));
    if (std::isfinite(stored) && stored > 0.0 && stored <= MaxLoginTimeout)
        return stored;
    if (problem) {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << "the setting " << LoginTimeoutKey << " takes a number of seconds above 0 up to "
             << MaxLoginTimeout << ", not \"" << store.GetString(LoginTimeoutKey, "") << "\": using "
             << DefaultLoginTimeout;
        *problem = text.str();
    }
    return DefaultLoginTimeout;
}

void CGameClient::AwaitLoginAnswer()
{
    m_bAwaitingLogin = true;
    m_LoginDeadline = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(m_fLoginTimeout));
}

QV_EVERY_FRAME void CGameClient::CheckLoginTimeout()
{
    // Real time: the answer's delay does not follow the game's speed.
    if (!m_bAwaitingLogin || m_pConn == nullptr || std::chrono::steady_clock::now() < m_LoginDeadline)
        return;
    m_bAwaitingLogin = false;
    std::ostringstream waited;
    waited << "the server did not answer the login in " << m_fLoginTimeout << " s";
    CLogger::Inst().Print("client: %s, connection closed", waited.str().c_str());
    Tell(LOGIN_TIMED_OUT, waited.str());
    if (HelloWorld* scene = HelloWorld::Existing())
        scene->OnLoginTimeout();
    Stop();
}

void CGameClient::OnConnectFailed(CServerConnection* conn)
{
    if (conn == nullptr || conn != m_pConn) {
        CLogger::Inst().Print("client: a failed connect of a connection no longer in use is ignored");
        return;
    }
    if (m_bDispatching) {
        m_bConnectFailed = true;
        return;
    }
    FinishFailedConnect();
}

void CGameClient::FinishFailedConnect()
{
    m_bConnectFailed = false;
    CServerConnection* conn = m_pConn;
    m_pConn = nullptr;
    // The network thread has reported and is ending; it must be gone before its handler.
    m_pConnMgr->Join();
    delete conn;
    const std::string reason = m_pConnMgr->GetConnectError();
    Tell(CONNECT_FAILED, reason.empty() ? "unknown reason" : reason);
    if (HelloWorld* scene = HelloWorld::Existing())
        scene->OnConnectFailed();
}

void CGameClient::OnDisconnected()
{
    if (m_bStopping)
        return;
    Tell(CONNECTION_LOST);
    if (HelloWorld* scene = HelloWorld::Existing())
        scene->OnKickOut();
    // The scene layer stops the client on a kick-out; without one the client does it.
    Stop();
}

void CGameClient::OnCreatePlayer()
{
    if (HelloWorld* scene = HelloWorld::Existing())
        scene->OnCreatePlayer();
}

void CGameClient::OnPlayerCreated()
{
    if (HelloWorld* scene = HelloWorld::Existing())
        scene->OnPlayerCreated();
}

std::ostream& CGameClient::Log(EChannel channel)
{
    if (channel == CHANNEL_NOTICE || channel == CHANNEL_BATTLE_LOG) {
        g_bLogStreamHandedOut[channel] = true;
        return g_logStream[channel];
    }
    // Never read: keep nothing of it.
    g_bLogStreamHandedOut[CHANNEL_DEFAULT] = true;
    std::stringstream& never = g_logStream[CHANNEL_DEFAULT];
    never.str(std::string());
    never.clear();
    return never;
}

void CGameClient::InitPlayerSetting(PlayerSetting& setting)
{
    CSettingsStore& store = CSettingsStore::Inst();
    if (!store.GetBool("isExit", false)) {
        store.SetBool("isExit", true);
        store.SetFloat("GameVersion", 0.8f);
        for (const char* key : AUTO_SELL_KEYS)
            store.SetBool(key, false);
        store.Flush();
    }
    setting.m_fGameVersion = store.GetFloat("GameVersion", 0.0f);
    static_assert(
        sizeof setting.m_bAutoSell == sizeof AUTO_SELL_KEYS / sizeof AUTO_SELL_KEYS[0], "one key per quality");
    for (size_t i = 0; i < sizeof AUTO_SELL_KEYS / sizeof AUTO_SELL_KEYS[0]; ++i)
        setting.m_bAutoSell[i] = store.GetBool(AUTO_SELL_KEYS[i], false);
}
