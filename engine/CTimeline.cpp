/*
 * Works the frame out from a stored frame plus the clock's advance since it was stored. Pause,
 * Resume and SetTicking call Settle before changing a flag, so the time passed so far is counted
 * under the old state.
 */
#include "engine/CTimeline.h"

#include <algorithm>
#include <cmath>

CTimeline::CTimeline(int durationFrames)
    : m_nDuration(std::max(0, durationFrames))
{
}

double CTimeline::FrameNow() const
{
    if (!m_bPlaying || !m_bTicking || m_nDuration <= 0)
        return m_fFrame;
    const double duration = m_nDuration;
    const double frame = m_fFrame + (CAnimationClock::Now() - m_dSince);
    if (frame < duration)
        return frame;
    // With a duration of 60, frame 75 reads as 15 when looping and as 60 when not.
    return m_bLoop ? std::fmod(frame, duration) : duration;
}

float CTimeline::GetCurrentFrame() const
{
    return static_cast<float>(FrameNow());
}

bool CTimeline::PlaysAt(double frame) const
{
    return m_bPlaying && (m_bLoop || m_nDuration <= 0 || frame < m_nDuration);
}

bool CTimeline::IsPlaying() const
{
    return PlaysAt(FrameNow());
}

void CTimeline::Settle()
{
    const double frame = FrameNow();
    m_bPlaying = PlaysAt(frame);
    m_fFrame = static_cast<float>(frame);
    m_dSince = CAnimationClock::Now();
}

void CTimeline::Play(int fromFrame, bool loop)
{
    m_fFrame = static_cast<float>(std::clamp(fromFrame, 0, m_nDuration));
    m_dSince = CAnimationClock::Now();
    m_bLoop = loop;
    m_bPlaying = true;
}

void CTimeline::Pause()
{
    Settle();
    m_bPlaying = false;
}

void CTimeline::Resume()
{
    Settle();
    // A timeline resting at its end without looping still reads as not playing, because PlaysAt
    // checks the frame too.
    m_bPlaying = true;
}

void CTimeline::SetTicking(bool ticking)
{
    Settle();
    m_bTicking = ticking;
}
