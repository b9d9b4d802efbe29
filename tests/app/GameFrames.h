#pragma once
// Frames as the client runs them: a per-frame callback on the running scene turns
// dt into milliseconds (the fraction carried in single precision) and advances the
// client's timing wheel, before the engine's one-shot timers of the same frame.
#include "app/CGame.h"
#include "engine/CFrameDriver.h"
#include "engine/CSceneNode.h"

class CGameFrames
{
public:
    explicit CGameFrames(CSceneNode* scene)
    {
        scene->Schedule("updateGame", [this](float dt) {
            const float x = dt * 1000.0f + m_fRemainder;
            const unsigned ms = static_cast<unsigned>(x);
            m_fRemainder = x - static_cast<float>(ms);
            CGame::Inst()->Update(ms);
        });
    }

    void Run(int frames, float dt)
    {
        for (int i = 0; i < frames; ++i)
            CFrameDriver::Inst().Frame(dt);
    }

private:
    float m_fRemainder = 0.0f;
};
