// The program's frame pacing on a clock the test moves: frames run back to back while
// behind, the loop sleeps only when 4 ms or more ahead, a long stall is not
// raced through afterwards, and the clock is read only where a sleep may be due.
#include "program/CFramePacer.h"

#include <gtest/gtest.h>

namespace {

using Clock = CFramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr double FRAME = 1.0 / 60.0;

// The clock at a fixed time.
auto At(Clock::time_point now)
{
    return [now] { return now; };
}

TEST(FramePacer, AtSpeedOneEachFrameSleepsTillItsTimeAndAStepBehindSleepsNot)
{
    const Clock::time_point start;
    CFramePacer pacer(1.0, FRAME, start);
    // A frame that took 2 ms waits for the rest of its 16.67 ms.
    const Clock::duration first = pacer.AfterFrame(At(start + milliseconds(2)));
    EXPECT_GE(first, microseconds(14600));
    EXPECT_LE(first, microseconds(14700));
    // The second frame ends 28 ms in, ahead of its 33.3 ms: it sleeps 5.3 ms.
    EXPECT_GE(pacer.AfterFrame(At(start + milliseconds(28))), microseconds(5300));
    // The third is due at 50 ms; ending at 60 ms it is behind and goes on at once.
    EXPECT_EQ(pacer.AfterFrame(At(start + milliseconds(60))), Clock::duration::zero());
}

TEST(FramePacer, AtAHighSpeedFramesShareOneSleepPerMinimumSleepAheadAndFewReadings)
{
    const Clock::time_point start;
    // 1000 game seconds a second: a frame is due every 16.67 microseconds.
    CFramePacer pacer(1000.0, FRAME, start);
    int sleeps = 0;
    int reads = 0;
    Clock::time_point now = start;
    for (int frame = 0; frame < 6000; ++frame) {
        // Each frame costs one microsecond.
        now += microseconds(1);
        const Clock::duration sleep = pacer.AfterFrame([&] {
            ++reads;
            return now;
        });
        if (sleep != Clock::duration::zero()) {
            EXPECT_GE(sleep, CFramePacer::MIN_SLEEP);
            ++sleeps;
            now += sleep;
        }
    }
    // 6000 frames are 100 ms of real time: about one sleep per 4 ms, not 6000.
    EXPECT_GE(sleeps, 22);
    EXPECT_LE(sleeps, 25);
    EXPECT_GE(now - start, milliseconds(100) - CFramePacer::MIN_SLEEP);
    EXPECT_LE(now - start, milliseconds(101));
    // The clock is read a few times between two sleeps, not after each of the 6000 frames.
    EXPECT_LE(reads, 150);
}

TEST(FramePacer, AStallInAFrameLeftUnreadIsStillNotRacedThrough)
{
    const Clock::time_point start;
    CFramePacer pacer(1000.0, FRAME, start);
    Clock::time_point now = start;
    // Up to the first sleep; the frames right after it go unread.
    Clock::duration sleep = Clock::duration::zero();
    while (sleep == Clock::duration::zero())
        sleep = pacer.AfterFrame(At(now));
    now += sleep;
    now += std::chrono::seconds(5);
    // The 300,000 frames of the stall are not run back to back: once the stall is seen
    // the loop counts from then, and 4 ms of frames (240) later it sleeps again.
    int frames = 1;
    while (pacer.AfterFrame(At(now)) == Clock::duration::zero()) {
        ASSERT_LT(frames, 400);
        ++frames;
    }
    EXPECT_GE(frames, 240);
}

TEST(FramePacer, AfterAStallOfMoreThanTheLagItCountsFromNow)
{
    const Clock::time_point start;
    CFramePacer pacer(1.0, FRAME, start);
    // A frame that took five seconds: no race through the 300 frames missed.
    EXPECT_EQ(pacer.AfterFrame(At(start + std::chrono::seconds(5))), Clock::duration::zero());
    const Clock::duration next = pacer.AfterFrame(At(start + std::chrono::seconds(5) + milliseconds(1)));
    EXPECT_GE(next, microseconds(15600));
    EXPECT_LE(next, microseconds(15700));
}

TEST(FramePacer, TheSlowestAndFastestSpeedsGiveFiniteSleeps)
{
    const Clock::time_point start;
    CFramePacer slow(0.01, FRAME, start);
    const Clock::duration sleep = slow.AfterFrame(At(start));
    EXPECT_GE(sleep, milliseconds(1666));
    EXPECT_LE(sleep, milliseconds(1667));
    CFramePacer fast(10000.0, FRAME, start);
    EXPECT_EQ(fast.AfterFrame(At(start + microseconds(2))), Clock::duration::zero());
}

TEST(FramePacer, ItsClockIsTheSteadyClockAndASleepLastsAtLeastItsSpan)
{
    const Clock::time_point before = Clock::now();
    const Clock::time_point now = CFramePacer::Now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, Clock::now());

    const Clock::time_point start = Clock::now();
    CFramePacer::Sleep(milliseconds(20));
    EXPECT_GE(Clock::now() - start, milliseconds(20));
    // No span, or one below zero, returns at once.
    const Clock::time_point again = Clock::now();
    CFramePacer::Sleep(Clock::duration::zero());
    CFramePacer::Sleep(-milliseconds(500));
    EXPECT_LT(Clock::now() - again, milliseconds(400));
}

} // namespace
