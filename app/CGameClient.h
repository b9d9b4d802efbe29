#pragma once

#include "CommonFile/CPackageConn.h"
#include "app/CGame.h"
#include "connection/IConnectionHost.h"
#include "model/PlayerSetting.h"

#include <chrono>
#include <functional>
#include <string>

class CServerConnection;
class IConnectionMgr;

// The client object: owns the server connection and its life cycle, the message
// channels, and keeps the login of the next connection. Main thread only.
//
// Points of attention:
// - A connection is never deleted from inside its own dispatch. A Stop() asked for while
//   the connection dispatches (a kick-out, a screen reacting to an answer) and a failed
//   connect both finish right after the dispatch, in the same Update: the frame ends with
//   the same state as if they had run at once.
// - A failed-connect report names its connection and is ignored unless that connection is
//   still the current one; the network thread is joined before the connection is deleted.
// - Stop() is re-entrant: calls made while it runs (the close it causes, the screens it
//   tells) do nothing.
// - The account and password live only here, in memory: never logged, never stored.
// - It is the server connection's host (IConnectionHost) while it exists. That base comes
//   first: the object is over a megabyte, and the sanitizer's type check refuses a
//   subobject that far from the object's start.
class CGameClient : public IConnectionHost, public CGame
{
public:
    static constexpr const char* DefaultServerAddress = "127.0.0.1";
    static constexpr unsigned DefaultServerPort = 3333;
    // The stored setting: how long, in seconds of real time, a connected server may take
    // to answer the login before the connection is closed; read at every connect.
    static constexpr const char* LoginTimeoutKey = "LoginAnswerTimeout";
    static constexpr double DefaultLoginTimeout = 30.0;
    static constexpr double MaxLoginTimeout = 86400.0;
    // The stored login answer timeout: a number of seconds above 0, up to a day. Any
    // other value gives the default, and problem (when not null) says so, naming the
    // value and the default; a setting not stored is no problem.
    static double StoredLoginTimeout(std::string* problem = nullptr);

    // The process-wide client object, as its own type.
    static CGameClient* Inst();

    CGameClient();
    ~CGameClient() override;

    // Connects and logs in; with a connection already there, queues the login again.
    void Start() override;
    // Dispatch, the stop after a refused login, ms wheel ticks, then one flush.
    void Update(unsigned ms) override;
    // Orderly shutdown of the connection; nothing without one.
    void Stop() override;
    std::ostream& Log(EChannel channel) override;

    void SetAccount(const char* account);
    void SetPassword(const char* password);
    void SetSdkSupplier(unsigned short supplier) { m_nSdkSupplier = supplier; }
    void SetServerAdress(const char* address);
    void SetServerPort(unsigned port) { m_nServerPort = port; }
    const char* GetAccount() const override { return m_strAccount.c_str(); }
    const char* GetrPassword() const override { return m_strPassword.c_str(); }
    unsigned short GetSdkSupplier() const override { return m_nSdkSupplier; }

    // Null while there is none.
    CServerConnection* GetConn() const { return m_pConn; }

    // What the connection does, for programs that tell their user: a connect started or
    // done, a connect failed (with its reason) and a connection the server or the network
    // closed. where is "address:port".
    enum EConnectEvent
    {
        CONNECT_STARTED,
        CONNECT_DONE,
        CONNECT_FAILED,
        CONNECTION_LOST,
        // The server took the connection and did not answer the login in time; the
        // reason says how long it was given.
        LOGIN_TIMED_OUT,
    };
    using ConnectWatcher = std::function<void(EConnectEvent, const std::string& where, const std::string& reason)>;
    void SetConnectWatcher(ConnectWatcher watcher) { m_fnConnectWatcher = std::move(watcher); }
    // Given to every connection made from here on (CPackageConn::SetPackageWatch).
    void SetPackageWatch(CPackageConn::PackageWatch watch) { m_fnPackageWatch = std::move(watch); }

    // From the server connection, on the main thread.
    void OnConnected() override;
    void OnConnectFailed(CServerConnection* conn) override;
    void OnDisconnected() override;
    void OnLoginError() override { m_bLoginError = true; }
    void OnLoginAnswered() override { m_bAwaitingLogin = false; }
    void OnCreatePlayer() override;
    void OnPlayerCreated() override;

    // At every successful login: writes the first-run defaults once per installation, then
    // fills setting from the stored values.
    static void InitPlayerSetting(PlayerSetting& setting);

private:
    void DispatchConn();
    void FinishFailedConnect();
    void Tell(EConnectEvent event, const std::string& reason = std::string()) const;
    void AwaitLoginAnswer();
    void CheckLoginTimeout();

    std::string m_strServerAddress;
    unsigned m_nServerPort;
    std::string m_strAccount;
    std::string m_strPassword;
    unsigned short m_nSdkSupplier;
    IConnectionMgr* m_pConnMgr;
    CServerConnection* m_pConn;
    bool m_bStopping;
    bool m_bLoginError;
    // The current connection is dispatching: deleting it must wait.
    bool m_bDispatching;
    // A Stop() that arrived during the dispatch.
    bool m_bStopRequested;
    // The current connection's connect failed during the dispatch.
    bool m_bConnectFailed;
    ConnectWatcher m_fnConnectWatcher;
    CPackageConn::PackageWatch m_fnPackageWatch;
    // A login went to a connected server and its answer has not come yet.
    bool m_bAwaitingLogin = false;
    std::chrono::steady_clock::time_point m_LoginDeadline;
    double m_fLoginTimeout = DefaultLoginTimeout;
};
