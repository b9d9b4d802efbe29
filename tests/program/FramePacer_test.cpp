// The program's frame pacing on a clock the test moves: frames run back to back while
// behind, the loop sleeps only when its lead (4 ms, up to 32 ms at high speeds) or more
// ahead, a long stall is not raced through afterwards, and the clock is read only where a
// sleep may be due.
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

TEST(FramePacer, TheSleepLeadIsFourMillisecondsUpToSpeed125AndGrowsTo32At1000)
{
    const struct
    {
        double Speed;
        Clock::duration Lead;
    } cases[] = {
        { 0.01, milliseconds(4) },
        { 1.0, milliseconds(4) },
        { 50.0, milliseconds(4) },
        { 125.0, milliseconds(4) },
        { 250.0, milliseconds(8) },
        { 500.0, milliseconds(16) },
        { 1000.0, milliseconds(32) },
        { 10000.0, milliseconds(32) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFramePacer::SleepLead(c.Speed), c.Lead) << "speed " << c.Speed;
}

// speed, frames of one microsecond each, and the sleeps and clock readings expected.
void RunFastFrames(double speed, int frameCount, int minSleeps, int maxSleeps, int maxReads)
{
    const Clock::time_point start;
    CFramePacer pacer(speed, FRAME, start);
    int sleeps = 0;
    int reads = 0;
    Clock::time_point now = start;
    for (int frame = 0; frame < frameCount; ++frame) {
        now += microseconds(1);
        const Clock::duration sleep = pacer.AfterFrame([&] {
            ++reads;
            return now;
        });
        if (sleep != Clock::duration::zero()) {
            EXPECT_GE(sleep, CFramePacer::SleepLead(speed));
            ++sleeps;
            now += sleep;
        }
    }
    const Clock::duration real = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(frameCount * FRAME / speed));
    EXPECT_GE(sleeps, minSleeps) << "speed " << speed;
    EXPECT_LE(sleeps, maxSleeps) << "speed " << speed;
    // Game time stays within the lead of real time.
    EXPECT_GE(now - start, real - CFramePacer::SleepLead(speed)) << "speed " << speed;
    EXPECT_LE(now - start, real + milliseconds(1)) << "speed " << speed;
    EXPECT_LE(reads, maxReads) << "speed " << speed;
}

TEST(FramePacer, AtAHighSpeedFramesShareOneSleepPerLeadAndFewReadings)
{
    // Speed 100: a frame is due every 167 microseconds; 600 frames are 100 ms of real
    // time: about one sleep per 4 ms.
    RunFastFrames(100.0, 600, 22, 25, 150);
    // Speed 1000: a frame every 16.67 microseconds; 6000 frames are 100 ms: about one
    // sleep per 32 ms, not 6000 and not 25. The clock is read a few times between two
    // sleeps, not after each frame.
    RunFastFrames(1000.0, 6000, 2, 4, 150);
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
    // the loop counts from then, and 32 ms of frames (1,920) later it sleeps again.
    int frames = 1;
    while (pacer.AfterFrame(At(now)) == Clock::duration::zero()) {
        ASSERT_LT(frames, 2100);
        ++frames;
    }
    EXPECT_GE(frames, 1920);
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
