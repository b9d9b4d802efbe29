/*
 * Turns elapsed time into progress for Update and returns the part of the step it did not need.
 */
#include "engine/CIntervalAction.h"

#include <algorithm>
#include <cmath>

CIntervalAction::CIntervalAction(float duration)
    : m_fDuration(std::isfinite(duration) ? duration : 0.0f)
{
}

float CIntervalAction::Step(float dt)
{
    if (m_bDone)
        return dt;
    m_fElapsed += dt;
    if (m_fDuration <= 0.0f) {
        m_bDone = true;
        Update(1.0f);
        return dt;
    }
    Update(std::min(1.0f, m_fElapsed / m_fDuration));
    if (m_fElapsed < m_fDuration)
        return 0.0f;
    m_bDone = true;
    // With a duration of 0.5 and 0.4 elapsed, a step of 0.25 reaches 0.65 and hands on 0.15.
    return m_fElapsed - m_fDuration;
}
