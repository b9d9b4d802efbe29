#pragma once

#include "engine/CSceneNode.h"
#include "model/EChannel.h"

#include <functional>

class ILoadContext;

// The scene layer and the client's top-level flow: splash, preload, login, character
// creation, main screen, reconnect dialog and background. It hosts the login panel, the
// creation screen and the main screen, and runs the per-frame step of the whole game.
// Main thread only.
//
// Points of attention:
// - A screen load spans many frames. A load that finds its session gone when it resumes
//   (a kick-out or going to the background meanwhile) leaves its screen hidden; a login
//   answer that arrives while the main screen is still being built only marks a
//   re-initialisation, which the finishing build runs instead of building twice.
// - The kick-out shows the reconnect dialog; the client object stops right after the
//   dispatch that reported it, never inside it.
class HelloWorld : public CSceneNode
{
public:
    // The dictionary key of the reconnect dialog's text when the server never answered
    // the login.
    static constexpr const char* LOGIN_TIMEOUT_KEY = "login_answer_timeout";

    // The one layer, made on first use; the scene holds it.
    static HelloWorld* Inst();
    // The layer if it was made, else null: the client object reports to the layer only
    // when there is one (programs and tests without a scene run without it).
    static HelloWorld* Existing();
    // The scene: this layer, the notice host and the top layer with the splash.
    static CSceneNode* scene();

    // The per-frame step, dt in seconds.
    void updateGame(float dt);

    // Load functions, run only through CLoadManager::AsyncLoad with the layer as arg.
    static void Preload(void* layer, ILoadContext* ctx);
    static void InitSelectCharPanel(void* layer, ILoadContext* ctx);
    static void InitMainPanel(void* layer, ILoadContext* ctx);

    // From the preload and the splash: the splash fades out once both are ready.
    void CheckPreload();

    // From the client object.
    void OnCreatePlayer();
    void OnPlayerCreated();
    void OnDisconnected();
    void OnKickOut();
    void OnConnectFailed();
    // The server took the connection and never answered the login.
    void OnLoginTimeout();
    // Either button of the reconnect dialog.
    void OnReconnect();
    // From the application object.
    void OnEnterBackground();
    void OnEnterForeground();

    // Told every line the frame delivers: notices, and battle-log lines while a main
    // player exists. For programs that echo what a player sees.
    using ChannelWatcher = std::function<void(EChannel, const char*)>;
    static void SetChannelWatcher(ChannelWatcher watcher);

    // Lets go of the layer and the notice feed, for an orderly end (a program's, a
    // test's): the scene that holds the layer goes with the frame driver's reset.
    static void Shutdown();

protected:
    void OnEnter() override;

private:
    HelloWorld();

    bool m_bInSession = false;
    bool m_bPreloaded = false;
    bool m_bMainPanelCreated = false;
    bool m_bInBackground = false;
    // The main screen's load is running; a login answer meanwhile sets m_bReInitDue.
    bool m_bMainPanelBuilding = false;
    bool m_bReInitDue = false;
    bool m_bSelectCharBuilding = false;
    // Counts sessions: a load compares it with the value it started with.
    unsigned m_nSession = 0;
    bool m_bStarted = false;
};

// The fraction of a millisecond carried from one frame to the next.
extern float s_fFrameMsRemainder;
