#include "program/CFramePacer.h"

#include "engine/EveryFrame.h"

#include <algorithm>
#include <cmath>
#include <ctime>

CFramePacer::CFramePacer(double speed, double frameSeconds, Clock::time_point start)
    : m_RealFrame(frameSeconds / speed * 1e9)
    , m_SleepLead(SleepLead(speed))
    , m_Start(start)
{
}

QV_EVERY_FRAME CFramePacer::Clock::time_point CFramePacer::Now()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
}

QV_EVERY_FRAME void CFramePacer::Sleep(Clock::duration duration)
{
    if (duration <= Clock::duration::zero())
        return;
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(duration);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(nanoseconds);
    const timespec span { static_cast<time_t>(seconds.count()), static_cast<long>((nanoseconds - seconds).count()) };
    clock_nanosleep(CLOCK_MONOTONIC, 0, &span, nullptr);
}

CFramePacer::Clock::duration CFramePacer::SleepLead(double speed)
{
    // In proportion to the speed, MAX_SLEEP_LEAD at speed 1000.
    const auto lead = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::nano>(MAX_SLEEP_LEAD) * (speed / 1000.0));
    return std::clamp<Clock::duration>(lead, MIN_SLEEP, MAX_SLEEP_LEAD);
}

QV_EVERY_FRAME CFramePacer::Clock::time_point CFramePacer::Due() const
{
    return m_Start
        + std::chrono::duration_cast<Clock::duration>(m_RealFrame * static_cast<double>(m_nFrames));
}

QV_EVERY_FRAME CFramePacer::Clock::duration CFramePacer::Read(Clock::time_point now)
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
