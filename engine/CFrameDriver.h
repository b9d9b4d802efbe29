#pragma once
// The application's frame loop, headless: time passes only by the dt given to
// Frame. Each frame runs, in this order:
//   1. actions of running nodes, and the animation time their timelines follow,
//   2. per-frame callbacks, in the order they were scheduled,
//   3. one-shot timers,
//   4. the run-on-main-thread queue,
//   5. the write of the settings the frame marked.
// While drawing is stopped (the application is in the background) or after the
// application has ended, Frame does nothing. Main thread only.
#include "engine/Geometry.h"

#include <cstdint>

class CSceneNode;

class CFrameDriver
{
public:
    static constexpr float DESIGN_WIDTH = 640.0f;
    static constexpr float DESIGN_HEIGHT = 1136.0f;
    static constexpr float DEFAULT_FRAME_INTERVAL = 1.0f / 60.0f;

    // The surface the application asks for; only recorded.
    struct SSurfaceAttributes
    {
        int nRed = 8;
        int nGreen = 8;
        int nBlue = 8;
        int nAlpha = 8;
        int nDepth = 24;
        int nStencil = 8;
    };

    static CFrameDriver& Inst();

    void SetSurfaceAttributes(const SSurfaceAttributes& attributes) { m_Surface = attributes; }
    // The window view; absent until set. The design area is shown whole, so the
    // visible size the game sees is the design size.
    bool HasView() const { return m_bHasView; }
    void SetView(const SSize& windowSize);
    SSize GetVisibleSize() const { return { DESIGN_WIDTH, DESIGN_HEIGHT }; }

    void SetFrameInterval(float seconds);
    float GetFrameInterval() const { return m_fInterval; }

    // Retains the scene and makes it the running one; the previous one leaves.
    void RunScene(CSceneNode* scene);
    CSceneNode* GetRunningScene() const { return m_pScene; }

    void StopDrawing() { m_bDrawing = false; }
    void StartDrawing() { m_bDrawing = true; }
    void End() { m_bEnded = true; }
    bool HasEnded() const { return m_bEnded; }

    // One frame of the frame interval, or of dt seconds.
    void Frame();
    void Frame(float dt);

    // For tests: the scene leaves, drawing on, not ended, no view, default interval.
    void Reset();

private:
    CFrameDriver() = default;

    SSurfaceAttributes m_Surface;
    bool m_bHasView = false;
    SSize m_ViewSize;
    float m_fInterval = DEFAULT_FRAME_INTERVAL;
    CSceneNode* m_pScene = nullptr;
    bool m_bDrawing = true;
    bool m_bEnded = false;
    uint64_t m_nFrames = 0;
};
