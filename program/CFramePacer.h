#pragma once

#include <chrono>
#include <cstdint>

// Keeps the program's game time at speed times real time. Frames run back to back while
// the loop is behind, and it sleeps only when it is at least a millisecond ahead: at a
// high speed many frames share one sleep, so the cost of the sleeps (and their thread
// switches) per game second falls as the speed rises. After a stall of more than
// MAX_LAG (a slow load, a suspended process) it counts from now instead of racing to
// catch up.
class CFramePacer
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr Clock::duration MIN_SLEEP = std::chrono::milliseconds(1);
    static constexpr Clock::duration MAX_LAG = std::chrono::seconds(1);

    // speed: game seconds per real second; frameSeconds: game time of one frame.
    CFramePacer(double speed, double frameSeconds, Clock::time_point start);

    // After each frame: how long to sleep before the next one (zero while behind or
    // less than MIN_SLEEP ahead).
    Clock::duration AfterFrame(Clock::time_point now);

private:
    // When the frames run so far are due in real time.
    Clock::time_point Due() const;

    std::chrono::duration<double, std::nano> m_RealFrame;
    Clock::time_point m_Start;
    uint64_t m_nFrames = 0;
};
