#pragma once

#include <chrono>
#include <cstdint>

// Keeps the program's game time at speed times real time. Frames run back to back while
// the loop is behind, and it sleeps only when it is at least its sleep lead ahead: at a
// high speed many frames share one sleep, so the cost of the sleeps (and their thread
// switches) per game second falls as the speed rises. The lead is MIN_SLEEP up to
// speed 125 (a quarter of a frame at speed 1) and grows with the speed beyond, up to
// MAX_SLEEP_LEAD from speed 1000 on: there a wake from a sleep costs the CPU time of
// hundreds of frames (its caches gone cold), and the 1,900 frames of 32 ms share one,
// some 30 sleeps a second instead of 250. Game time runs at most the lead ahead of real
// time, and what arrives during a sleep waits at most that long (32 game seconds at
// speed 1000). After a stall of more than MAX_LAG (a slow load, a suspended process) it
// counts from now instead of racing to catch up.
//
// The clock is read only for a frame that may be the lead ahead: the frames after a
// reading that would stay short of it even if they took no time at all go on unread (at
// most MAX_UNREAD of them, so a stall is still seen within a few frames). A frame then
// sleeps exactly when it would with the clock read after every frame.
class CFramePacer
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr Clock::duration MIN_SLEEP = std::chrono::milliseconds(4);
    static constexpr Clock::duration MAX_SLEEP_LEAD = std::chrono::milliseconds(32);
    static constexpr Clock::duration MAX_LAG = std::chrono::seconds(1);
    static constexpr uint32_t MAX_UNREAD = 64;

    // speed: game seconds per real second; frameSeconds: game time of one frame.
    CFramePacer(double speed, double frameSeconds, Clock::time_point start);

    // The time now on Clock's own clock (the system's monotonic one), and a sleep on it,
    // each one call into the C library: through the C++ library a frame would also touch
    // its code pages, cold after every sleep. A signal may end the sleep early; the next
    // frame's reading then finds the loop ahead and sleeps again.
    static Clock::time_point Now();
    static void Sleep(Clock::duration duration);

    // How far ahead the loop must be to sleep at a speed.
    static Clock::duration SleepLead(double speed);

    // After each frame: how long to sleep before the next one (zero while behind or
    // less than the sleep lead ahead). readClock() gives the time now; it is called only when
    // the frame may be ahead by that much.
    template <class ReadClock> Clock::duration AfterFrame(ReadClock readClock)
    {
        ++m_nFrames;
        if (m_nUnread > 0) {
            --m_nUnread;
            return Clock::duration::zero();
        }
        return Read(readClock());
    }

private:
    // When the frames run so far are due in real time.
    Clock::time_point Due() const;
    // The sleep after the frame just counted, read at now, and the frames that need no
    // reading after it.
    Clock::duration Read(Clock::time_point now);

    std::chrono::duration<double, std::nano> m_RealFrame;
    Clock::duration m_SleepLead;
    Clock::time_point m_Start;
    uint64_t m_nFrames = 0;
    uint32_t m_nUnread = 0;
};
