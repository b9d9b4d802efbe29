#pragma once

// The scene layer as the client object sees it: the calls that tell it about the
// connection and the login. Until the layer is built, Inst() is null and the client
// object goes on without it.
class HelloWorld
{
public:
    static HelloWorld* Inst() { return nullptr; }

    // The account has no character: show the character creation screen.
    void OnCreatePlayer() { }
    // The main player exists: build or re-initialise the main screen and show it.
    void OnPlayerCreated() { }
    // The connection is gone after a stop: the login panel unless the reconnect dialog is up.
    void OnDisconnected() { }
    // The server or the network closed the connection: the reconnect dialog.
    void OnKickOut() { }
    // The connect attempt failed: the reconnect dialog.
    void OnConnectFailed() { }
};
