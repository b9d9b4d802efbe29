#pragma once

// The application object the engine calls: at launch, on going to the background, on
// coming back and at the end. It keeps no state of its own.
class CAppDelegate
{
public:
    // Surface, view, design resolution, frame interval; then runs the scene.
    static bool ApplicationDidFinishLaunching();
    // Drawing stops, then the scene layer is told.
    static void ApplicationDidEnterBackground();
    // Drawing restarts, then the scene layer is told.
    static void ApplicationWillEnterForeground();
    // The orderly end, however the program ends once launched, before anything static
    // goes: the connection and its network thread, then the load worker (a load still
    // running is abandoned), then the screens while the client object still exists.
    static void ApplicationWillTerminate();
};
