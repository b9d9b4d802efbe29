#include "program/CFramePacer.h"

#include <algorithm>
#include <cmath>

CFramePacer::CFramePacer(double speed, double frameSeconds, Clock::time_point start)
    : m_RealFrame(frameSeconds / speed * 1e9)
    , m_SleepLead(SleepLead(speed))
    , m_Start(start)
{
}

CFramePacer::Clock::duration CFramePacer::SleepLead(double speed)
{
    // In proportion to the speed, MAX_SLEEP_LEAD at speed 1000.
    const auto lead = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::nano>(MAX_SLEEP_LEAD) * (speed / 1000.0));
    return std::clamp<Clock::duration>(lead, MIN_SLEEP, MAX_SLEEP_LEAD);
}

CFramePacer::Clock::time_point CFramePacer::Due() const
{
    return m_Start
        + std::chrono::duration_cast<Clock::duration>(m_RealFrame * static_cast<double>(m_nFrames));
}

CFramePacer::Clock::duration CFramePacer::Read(Clock::time_point now)
{
    const Clock::time_point due = Due();
    if (now - due > MAX_LAG) {
        // Count from now: the frames run so far are due at once.
        m_Start
            = now - std::chrono::duration_cast<Clock::duration>(m_RealFrame * static_cast<double>(m_nFrames));
        return Clock::duration::zero();
    }
    const Clock::duration ahead = due - now;
    const Clock::duration sleep = ahead >= m_SleepLead ? ahead : Clock::duration::zero();
    // After the sleep the loop is at due; each later frame takes it one real frame
    // further ahead at most. Frame k after this one may reach the lead only when
    // (ahead after the sleep) + k frames >= the lead: the frames before need no reading.
    const std::chrono::duration<double, std::nano> left = m_SleepLead - (ahead - sleep);
    // A hair less, so that rounding never lets the frame that may reach it go unread.
    const double frames = std::ceil(left / m_RealFrame - 1e-9) - 1.0;
    m_nUnread = frames > 0.0 ? static_cast<uint32_t>(std::min<double>(frames, MAX_UNREAD)) : 0;
    return sleep;
}
