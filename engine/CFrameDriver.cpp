/*
 * Owns the running scene and drives the scheduler, the main-thread queue and the settings store
 * from one Frame call. RunScene holds one reference to the current scene and does the hand-over;
 * Reset goes through it with a null scene. A frame refused by the drawing or ended flag is not
 * counted.
 */
#include "engine/CFrameDriver.h"

#include "engine/CMainThreadQueue.h"
#include "engine/CSceneNode.h"
#include "engine/CScheduler.h"
#include "engine/CSettingsStore.h"
#include "engine/EveryFrame.h"

#include <cmath>
#include <utility>

CFrameDriver& CFrameDriver::Inst()
{
    static CFrameDriver s_Inst;
    return s_Inst;
}

void CFrameDriver::SetView(const SSize& windowSize)
{
    m_bHasView = true;
    m_ViewSize = windowSize;
}

void CFrameDriver::SetFrameInterval(float seconds)
{
    if (std::isfinite(seconds) && seconds > 0.0f)
        m_fInterval = seconds;
}

void CFrameDriver::RunScene(CSceneNode* scene)
{
    if (scene == m_pScene)
        return;
    // Retained before the old scene is released, as that release may delete the old scene and
    // whatever it alone was holding.
    if (scene)
        scene->Retain();
    // The member is switched first, so GetRunningScene already gives the new scene while the old
    // one is leaving.
    if (CSceneNode* old = std::exchange(m_pScene, scene)) {
        if (old->IsRunning())
            old->ExitRunning();
        old->Release();
    }
    if (scene)
        scene->EnterRunning();
}

QV_EVERY_FRAME void CFrameDriver::Frame()
{
    Frame(m_fInterval);
}

QV_EVERY_FRAME void CFrameDriver::Frame(float dt)
{
    if (!m_bDrawing || m_bEnded)
        return;
    // A bad dt becomes 0 rather than skipping the frame, so callbacks and queued work still run.
    if (!std::isfinite(dt) || dt < 0.0f)
        dt = 0.0f;
    ++m_nFrames;
    CScheduler& scheduler = CScheduler::Inst();
    scheduler.StepActions(dt);
    scheduler.RunUpdates(dt);
    scheduler.RunTimers(dt);
    CMainThreadQueue::Inst().RunPending();
    // What the frame marked for writing goes out once.
    CSettingsStore::Inst().WritePending();
}

void CFrameDriver::Reset()
{
    RunScene(nullptr);
    m_Surface = SSurfaceAttributes();
    m_bHasView = false;
    m_ViewSize = SSize();
    m_fInterval = DEFAULT_FRAME_INTERVAL;
    m_bDrawing = true;
    m_bEnded = false;
    m_nFrames = 0;
}
