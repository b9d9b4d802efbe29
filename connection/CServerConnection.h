#pragma once

#include "CommonFile/CPackageConn.h"
#include "protocol/MessageCatalogue.h"

#include <tuple>

// The client's one connection to the game server: a package connection with one handler
// slot per server-message type id. It logs in as soon as the socket is up, handles the two
// login answers itself and reads every other message for the main player (the forwarder
// drops them until the player model has its handler entry).
//
// Points of attention:
// - Every message is read from an aligned, zero-filled copy of its package: a message
//   shorter than its record reads the missing fields as 0 and has an empty tail.
// - A message that arrives while there is no main player is dropped.
// - A login answer while a main player exists replaces that player: its battle is ended
//   and it is destroyed before the new one is built, so nothing keeps the old one.
// - A player block too short for its base record, or a profession without data, is a
//   failed login: a notice, and the client stops; no player is built from it.
// - The login request carries the password as the server's format wants; it is never
//   logged, and the local copy is wiped once queued.
class CBufReader;

class CServerConnection : public CPackageConn
{
public:
    CServerConnection();
    ~CServerConnection() override;

    // Tells the main player first (it ends its battle), then closes.
    void Close() override;
    // The socket is up: queues the login and tells the client object.
    void OnConnected() override;
    // Queues the login request with the client object's stored login.
    void SendLogin();
    void OnDisconnected() override;
    // Main thread: reaches the client object with this connection's identity.
    void OnConnectFailed() override;

    // From the character creation screen: name cut to 22 characters.
    void CreateCharacter(const char* name, unsigned char profession);

    // Kept from a login answer for an account without a character; 0 until then.
    unsigned long long GetAccountKey() const { return m_nAccountKey; }

private:
    void RegisterBasePackages();
    void RegisterPlayerPackages();
    // The readers of these types, in their order.
    template <class... T> void RegisterPackages(std::tuple<T...>*);

    // The reader of type T: copies the package, then hands the copy to OnPackage.
    template <class T> void OnPackageFunc(const void* package);
    // The two login answers are handled here; every other type is the main player's.
    template <class T> void OnPackage(const T* msg);

    void OnLoginSucceeded(CBufReader& block);
    void FailLogin(const char* reason);

    unsigned long long m_nAccountKey;
    unsigned int m_nCreateFlag;
};
