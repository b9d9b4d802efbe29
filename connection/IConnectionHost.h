#pragma once
// What the server connection uses of the client object above it: the stored login it
// sends, and the reports of its life cycle and of the login's answers. The client object
// installs itself when it is built and takes itself back when it goes; without one, the
// connection sends no login and reports to nobody. Main thread only.
#include "CommonFile/TInstalled.h"

class CServerConnection;

class IConnectionHost : public TInstalled<IConnectionHost>
{
public:
    virtual const char* GetAccount() const = 0;
    virtual const char* GetrPassword() const = 0;
    virtual unsigned short GetSdkSupplier() const = 0;

    virtual void OnConnected() = 0;
    // Names its connection: a report of one no longer in use is ignored.
    virtual void OnConnectFailed(CServerConnection* conn) = 0;
    virtual void OnDisconnected() = 0;
    // Any login answer came.
    virtual void OnLoginAnswered() = 0;
    // The login was refused, by the server or here.
    virtual void OnLoginError() = 0;
    // The account has no character yet: the creation screen is due.
    virtual void OnCreatePlayer() = 0;
    // The main player was built from a login or a creation answer.
    virtual void OnPlayerCreated() = 0;

protected:
    IConnectionHost() = default;
    ~IConnectionHost() = default;
};
