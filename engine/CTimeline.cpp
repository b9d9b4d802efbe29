#include "engine/CTimeline.h"

#include <algorithm>
#include <cmath>

CTimeline::CTimeline(int durationFrames)
    : m_nDuration(std::max(0, durationFrames))
{
}

void CTimeline::Play(int fromFrame, bool loop)
{
    m_fCurrent = static_cast<float>(std::clamp(fromFrame, 0, m_nDuration));
    m_bLoop = loop;
    m_bPlaying = true;
}

void CTimeline::Advance(float dt)
{
    if (!m_bPlaying || m_nDuration <= 0 || !(dt > 0.0f))
        return;
    const float duration = static_cast<float>(m_nDuration);
    m_fCurrent += dt * FRAMES_PER_SECOND;
    if (m_fCurrent < duration)
        return;
    if (m_bLoop) {
        m_fCurrent = std::fmod(m_fCurrent, duration);
    } else {
        m_fCurrent = duration;
        m_bPlaying = false;
    }
}
