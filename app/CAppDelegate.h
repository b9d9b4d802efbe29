#pragma once

// The application object the engine calls: at launch, on going to the background and
// on coming back. It keeps no state of its own.
class CAppDelegate
{
public:
    // Surface, view, design resolution, frame interval; then runs the scene.
    static bool ApplicationDidFinishLaunching();
    // Drawing stops, then the scene layer is told.
    static void ApplicationDidEnterBackground();
    // Drawing restarts, then the scene layer is told.
    static void ApplicationWillEnterForeground();
};
