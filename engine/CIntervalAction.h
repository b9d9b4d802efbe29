#pragma once
// An action spread over a duration: progress = min(1, elapsed / duration), given
// to Update; a duration of 0 or less completes on its first step.
#include "engine/CNodeAction.h"

class CIntervalAction : public CNodeAction
{
public:
    explicit CIntervalAction(float duration);

    float Step(float dt) override;
    // Applies progress t in [0, 1].
    virtual void Update(float t) = 0;
    float GetDuration() const { return m_fDuration; }

private:
    float m_fDuration;
    float m_fElapsed = 0.0f;
};
