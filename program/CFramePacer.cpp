#include "program/CFramePacer.h"

CFramePacer::CFramePacer(double speed, double frameSeconds, Clock::time_point start)
    : m_RealFrame(frameSeconds / speed * 1e9)
    , m_Start(start)
{
}

CFramePacer::Clock::time_point CFramePacer::Due() const
{
    return m_Start
        + std::chrono::duration_cast<Clock::duration>(m_RealFrame * static_cast<double>(m_nFrames));
}

CFramePacer::Clock::duration CFramePacer::AfterFrame(Clock::time_point now)
{
    ++m_nFrames;
    const Clock::time_point due = Due();
    if (now - due > MAX_LAG) {
        // Count from now: the frames run so far are due at once.
        m_Start
            = now - std::chrono::duration_cast<Clock::duration>(m_RealFrame * static_cast<double>(m_nFrames));
        return Clock::duration::zero();
    }
    const Clock::duration ahead = due - now;
    return ahead >= MIN_SLEEP ? ahead : Clock::duration::zero();
}
