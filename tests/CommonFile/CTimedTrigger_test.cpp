#include "CommonFile/CTimedTrigger.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommonFile/NamedCase.h"
#include "CommonFile/RecordingTrigger.h"

namespace {

using Log = std::vector<std::string>;

// A wheel driven tick by tick; every trigger made here logs "name@tick" when it fires.
struct SWheel
{
    explicit SWheel(int start = 0)
        : wheel(start)
        , tick(static_cast<uint32_t>(start))
    {
    }

    CRecordingTrigger& Make(const char* name)
    {
        triggers.push_back(std::make_unique<CRecordingTrigger>(log, name));
        CRecordingTrigger& t = *triggers.back();
        Then(t, nullptr);
        return t;
    }

    CRecordingTrigger& Arm(const char* name, int delay)
    {
        CRecordingTrigger& t = Make(name);
        wheel.Register(delay, &t);
        return t;
    }

    // Keeps the stamp and adds an action run after it.
    void Then(CRecordingTrigger& t, std::function<void()> extra)
    {
        t.m_OnRun = [this, extra] {
            log.back() += "@" + std::to_string(static_cast<int32_t>(tick));
            if (extra) {
                extra();
            }
        };
    }

    void Advance(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            ++tick;
            wheel.UpdateTime();
        }
    }

    // Declared before the wheel, so the triggers outlive it.
    Log log;
    std::vector<std::unique_ptr<CRecordingTrigger>> triggers;
    CTimedTrigger<4096> wheel;
    uint32_t tick;
};

class TimedTriggerRefusedDelay : public testing::TestWithParam<int>
{
};

TEST_P(TimedTriggerRefusedDelay, ReturnsZeroAndLeavesTheTriggerAsItWas)
{
    SWheel w;
    CRecordingTrigger& loose = w.Make("L");
    CRecordingTrigger& armed = w.Arm("A", 10);

    EXPECT_EQ(w.wheel.Register(GetParam(), &loose), 0);
    EXPECT_EQ(w.wheel.Register(GetParam(), &armed), 0);
    EXPECT_FALSE(loose.IsRegistered());
    EXPECT_TRUE(armed.IsRegistered());
    EXPECT_EQ(armed.m_nRemoved, 0);
    w.Advance(10);
    EXPECT_EQ(w.log, (Log { "A@10" }));
}

INSTANTIATE_TEST_SUITE_P(BelowOne, TimedTriggerRefusedDelay, testing::Values(0, -5, INT_MIN));

TEST(TimedTrigger, DelayOneFiresAtTheNextTickWithNullData)
{
    SWheel w(100);
    CRecordingTrigger& t = w.Make("A");
    EXPECT_EQ(w.wheel.Register(1, &t), 101);
    w.Advance(1);
    EXPECT_EQ(w.log, (Log { "A@101" }));
    EXPECT_EQ(t.m_pLastData, nullptr);
    EXPECT_FALSE(t.IsRegistered());
    EXPECT_EQ(t.m_nRemoved, 0);
    w.Advance(5000);
    EXPECT_EQ(t.m_nRuns, 1);
}

TEST(TimedTrigger, TriggersDueOnOneTickFireInReverseOrderOfArming)
{
    SWheel w;
    w.Arm("A", 10);
    w.Arm("B", 10);
    CRecordingTrigger& c = w.Make("C");
    w.Advance(3);
    // Same due tick, armed later with a shorter delay.
    EXPECT_EQ(w.wheel.Register(7, &c), 10);
    w.Advance(7);
    EXPECT_EQ(w.log, (Log { "C@10", "B@10", "A@10" }));
}

struct SBucketCase : SNamedCase
{
    std::vector<int> delays; // armed at tick 0 in this order, triggers named T0, T1, ...
    Log expected;
};

class TimedTriggerSharedBucket : public testing::TestWithParam<SBucketCase>
{
};

// Delays that differ by multiples of 4096 share a bucket; each must fire exactly on
// its own due tick whatever the order of arming.
TEST_P(TimedTriggerSharedBucket, EachEntryFiresOnItsOwnTick)
{
    const SBucketCase& c = GetParam();
    SWheel w;
    std::vector<std::string> names;
    for (size_t i = 0; i < c.delays.size(); ++i) {
        names.push_back("T" + std::to_string(i));
    }
    for (size_t i = 0; i < c.delays.size(); ++i) {
        CRecordingTrigger& t = w.Make(names[i].c_str());
        EXPECT_EQ(w.wheel.Register(c.delays[i], &t), c.delays[i]);
    }
    w.Advance(3 * 4096 + 100);
    EXPECT_EQ(w.log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedTriggerSharedBucket,
    testing::Values(SBucketCase { { "LaterArmedFirst" }, { 5000, 904 }, { "T1@904", "T0@5000" } },
        SBucketCase { { "EarlierArmedFirst" }, { 904, 5000 }, { "T0@904", "T1@5000" } },
        SBucketCase { { "ThreeRoundsInMixedOrder" }, { 4096 + 7, 3 * 4096 + 7, 7, 2 * 4096 + 7 },
            { "T2@7", "T0@4103", "T3@8199", "T1@12295" } }),
    SCaseName());

// The wheel of 4096 one-tick buckets holds the next two rounds of 2048 ticks;
// later triggers wait a level further out and come in when the round before
// theirs begins.
TEST(TimedTrigger, TriggersComingInFromFurtherOutKeepTheReverseOrderOfArming)
{
    SWheel w;
    CRecordingTrigger& a = w.Arm("A", 5000);
    w.Advance(100);
    CRecordingTrigger& b = w.Make("B");
    EXPECT_EQ(w.wheel.Register(4900, &b), 5000);
    // Armed once tick 5000 is less than a lap away: straight to its bucket.
    w.Advance(3400);
    CRecordingTrigger& c = w.Make("C");
    EXPECT_EQ(w.wheel.Register(1500, &c), 5000);
    w.Advance(1000);
    CRecordingTrigger& d = w.Make("D");
    EXPECT_EQ(w.wheel.Register(500, &d), 5000);
    w.Advance(499);
    EXPECT_TRUE(w.log.empty());
    w.Advance(1);
    EXPECT_EQ(w.log, (Log { "D@5000", "C@5000", "B@5000", "A@5000" }));
    EXPECT_EQ(a.m_nRemoved + b.m_nRemoved + c.m_nRemoved + d.m_nRemoved, 0);
}

TEST(TimedTrigger, AFarTriggerComesInBehindOneArmedLaterStraightForItsTick)
{
    SWheel w;
    // Due 9000: further than a lap (4096) from tick 0, so it waits far out until the
    // round before its own begins (tick 6144).
    w.Arm("A", 9000);
    w.Advance(5000);
    // Less than a lap ahead, also for tick 9000: straight to its bucket, before A comes in.
    w.Arm("B", 4000);
    w.Advance(3999);
    EXPECT_TRUE(w.log.empty());
    w.Advance(1);
    EXPECT_EQ(w.log, (Log { "B@9000", "A@9000" }));
}

TEST(TimedTrigger, ADelayOfManyRoundsWaitsForItsOwnLap)
{
    SWheel w;
    // 259 rounds of 2048 ticks: the same place further out as round 3, 256 rounds later.
    const int lap = 259 * 2048 + 10;
    EXPECT_EQ(w.wheel.Register(3 * 2048 + 10, &w.Make("S")), 3 * 2048 + 10);
    EXPECT_EQ(w.wheel.Register(lap, &w.Make("L")), lap);
    w.Advance(lap - 1);
    EXPECT_EQ(w.log, (Log { "S@6154" }));
    w.Advance(1);
    EXPECT_EQ(w.log, (Log { "S@6154", "L@530442" }));
}

TEST(TimedTrigger, ATriggerLeftForALaterLapCanBeUnregisteredOnceTheOneAheadOfItCameIn)
{
    SWheel w;
    // Both wait in the far place of tick 5000, L a lap of 256 rounds later; S, armed
    // last, lies ahead of it and comes in when round 1 begins (tick 2048).
    const int lap = 256 * 2048;
    CRecordingTrigger& l = w.Arm("L", lap + 5000);
    w.Arm("S", 5000);
    w.Advance(2048);
    l.Unregister();
    EXPECT_EQ(l.m_nRemoved, 1);
    // The place it left is whole: another trigger for it leaves L alone.
    w.Arm("M", lap + 5000 - 2048);
    EXPECT_FALSE(l.IsRegistered());
    w.Advance(lap + 3000);
    EXPECT_EQ(w.log, (Log { "S@5000", "M@529288" }));
}

TEST(TimedTrigger, TriggersGoneBeforeTheirTickAreNeverTouched)
{
    // A busy wheel reads the triggers of the coming ticks ahead of time; triggers
    // destroyed or moved meanwhile must not be reached (AddressSanitizer watches).
    SWheel w;
    Log busy;
    std::vector<std::unique_ptr<CRecordingTrigger>> fillers;
    for (int due = 1; due <= 200; ++due) {
        for (int k = 0; k < 2; ++k) {
            fillers.push_back(std::make_unique<CRecordingTrigger>(busy, "F"));
            w.wheel.Register(due, fillers.back().get());
        }
    }
    std::vector<CRecordingTrigger*> soon;
    for (int due = 60; due < 100; due += 3) {
        soon.push_back(&w.Arm(("T" + std::to_string(due)).c_str(), due));
    }
    CRecordingTrigger& killer = w.Arm("K", 40);
    w.Then(killer, [&] {
        for (size_t i = 0; i < soon.size(); ++i) {
            for (auto& t : w.triggers) {
                if (t.get() == soon[i] && i % 2 == 0) {
                    t.reset();
                }
            }
        }
        w.wheel.Register(100, soon[1]);
    });
    w.Advance(200);
    EXPECT_EQ(w.log,
        (Log { "K@40", "T69@69", "T75@75", "T81@81", "T87@87", "T93@93", "T99@99", "T63@140" }));
}

TEST(TimedTrigger, TriggerReArmingItselfFiresPeriodically)
{
    SWheel w;
    CRecordingTrigger& t = w.Make("P");
    w.Then(t, [&] { w.wheel.Register(100, &t); });
    w.wheel.Register(100, &t);
    w.Advance(350);
    EXPECT_EQ(w.log, (Log { "P@100", "P@200", "P@300" }));
    EXPECT_EQ(t.m_nRemoved, 0);
}

TEST(TimedTrigger, ArmingAnArmedTriggerMovesIt)
{
    SWheel w;
    CRecordingTrigger& t = w.Arm("A", 10);
    w.wheel.Register(20, &t);
    EXPECT_EQ(t.m_nRemoved, 1);
    w.Advance(30);
    EXPECT_EQ(w.log, (Log { "A@20" }));
}

struct SSiblingCase : SNamedCase
{
    std::function<void(SWheel&, CRecordingTrigger& sibling, CRecordingTrigger& other)> action;
    Log expected;
};

class TimedTriggerChangeWhileFiring : public testing::TestWithParam<SSiblingCase>
{
};

// A and B are due on tick 5; B fires first and acts on A, or on a free trigger O.
TEST_P(TimedTriggerChangeWhileFiring, AffectsOnlyWhatIsStillAhead)
{
    const SSiblingCase& c = GetParam();
    SWheel w;
    CRecordingTrigger& a = w.Arm("A", 5);
    CRecordingTrigger& b = w.Arm("B", 5);
    CRecordingTrigger& o = w.Make("O");
    w.Then(b, [&] { c.action(w, a, o); });
    w.Advance(20);
    EXPECT_EQ(w.log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedTriggerChangeWhileFiring,
    testing::Values(
        SSiblingCase { { "UnregistersTheSibling" },
            [](SWheel&, CRecordingTrigger& a, CRecordingTrigger&) { a.Unregister(); }, { "B@5" } },
        SSiblingCase { { "ReArmsTheSibling" },
            [](SWheel& w, CRecordingTrigger& a, CRecordingTrigger&) { w.wheel.Register(3, &a); },
            { "B@5", "A@8" } },
        SSiblingCase { { "ArmsAnotherForTheNextTick" },
            [](SWheel& w, CRecordingTrigger&, CRecordingTrigger& o) { w.wheel.Register(1, &o); },
            { "B@5", "A@5", "O@6" } }),
    SCaseName());

TEST(TimedTrigger, ArmedOneRoundLaterFromInsideAFiringFiresOnItsTick)
{
    SWheel w;
    CRecordingTrigger& a = w.Arm("A", 5);
    CRecordingTrigger& o = w.Make("O");
    w.Then(a, [&] { w.wheel.Register(4096, &o); });
    w.Advance(4096 + 10);
    EXPECT_EQ(w.log, (Log { "A@5", "O@4101" }));
}

TEST(TimedTrigger, EntryEmptiedBeforeItsTickFiresNothingAndTheBucketStaysUsable)
{
    SWheel w;
    CRecordingTrigger& a = w.Arm("A", 10);
    w.Arm("B", 10);
    w.Arm("C", 4096 + 10);
    a.Unregister();
    // Destroying an armed trigger unlinks it too.
    w.triggers[1].reset();
    w.Advance(20);
    EXPECT_TRUE(w.log.empty());
    // The empty entry for tick 10 is gone; the later one in its bucket still fires.
    w.wheel.Register(4096, &a);
    w.Advance(4096);
    EXPECT_EQ(w.log, (Log { "C@4106", "A@4116" }));
}

TEST(TimedTrigger, KeepsFiringInOrderAcrossTheTickWrap)
{
    SWheel w(INT32_MAX - 2);
    CRecordingTrigger& a = w.Make("A");
    CRecordingTrigger& b = w.Make("B");
    CRecordingTrigger& c = w.Make("C");
    CRecordingTrigger& d = w.Make("D");
    CRecordingTrigger& p = w.Make("P");
    w.Then(p, [&] { w.wheel.Register(2, &p); });
    // Armed out of order; D shares B's bucket one round later.
    EXPECT_EQ(w.wheel.Register(3 + 4096, &d), INT32_MIN + 4096);
    EXPECT_EQ(w.wheel.Register(5, &c), INT32_MIN + 2);
    EXPECT_EQ(w.wheel.Register(3, &b), INT32_MIN);
    EXPECT_EQ(w.wheel.Register(1, &a), INT32_MAX - 1);
    EXPECT_EQ(w.wheel.Register(2, &p), INT32_MAX);
    w.Advance(6);
    EXPECT_EQ(w.log,
        (Log { "A@2147483646", "P@2147483647", "B@-2147483648", "P@-2147483647", "C@-2147483646",
            "P@-2147483645" }));
    p.Unregister();
    w.log.clear();
    w.Advance(4096);
    EXPECT_EQ(w.log, (Log { "D@-2147479552" }));
}

TEST(TimedTrigger, LongestDelayWrapsItsDueTickAndWaitsInItsBucket)
{
    SWheel w(5);
    CRecordingTrigger& longest = w.Make("L");
    CRecordingTrigger& near = w.Make("N");
    EXPECT_EQ(w.wheel.Register(INT32_MAX, &longest), INT32_MIN + 4);
    // Same bucket as the longest delay, due long before it.
    w.wheel.Register(4095, &near);
    w.Advance(3 * 4096);
    EXPECT_EQ(w.log, (Log { "N@4100" }));
    EXPECT_TRUE(longest.IsRegistered());
}

TEST(TimedTrigger, ExceptionEscapingRunUnregistersTheRestOfItsEntry)
{
    SWheel w;
    CRecordingTrigger& a = w.Arm("A", 5);
    CRecordingTrigger& b = w.Arm("B", 5);
    w.Arm("L", 5 + 4096);
    w.Then(b, [] { throw "Battle Not Finished"; });
    w.Advance(4);
    EXPECT_THROW(w.Advance(1), const char*);
    EXPECT_EQ(w.log, (Log { "B@5" }));
    EXPECT_FALSE(a.IsRegistered());
    EXPECT_EQ(a.m_nRemoved, 1);
    // The wheel keeps working, and the bucket's other entry is intact.
    w.wheel.Register(1, &a);
    w.Advance(4096);
    EXPECT_EQ(w.log, (Log { "B@5", "A@6", "L@4101" }));
}

// Random arming, re-arming and unregistering from inside the Runs, with delays that
// reach every level of a small wheel (its near buckets, its far buckets, later laps
// of those) and a tick that wraps; every firing is checked against the rule: on its
// due tick, the trigger armed last among those still due fires first.
TEST(TimedTrigger, FiresByTheRuleUnderRandomArmingOfEveryReach)
{
    constexpr int COUNT = 100;
    struct SExpected
    {
        bool armed = false;
        uint32_t due = 0;
        uint64_t order = 0;
    };
    std::mt19937 random(7);
    uint32_t tick = INT32_MAX - 5000;
    std::vector<SExpected> expected(COUNT);
    uint64_t armings = 0;
    int wrong = 0;
    Log log;
    std::vector<std::unique_ptr<CRecordingTrigger>> triggers;
    CTimedTrigger<64> wheel(static_cast<int>(tick));
    auto delay = [&] {
        const unsigned reach[] = { 64, 2000, 40000 };
        return 1 + static_cast<int>(random() % reach[random() % 3]);
    };
    auto arm = [&](int i, int d) {
        EXPECT_EQ(wheel.Register(d, triggers[i].get()), static_cast<int32_t>(tick + static_cast<uint32_t>(d)));
        expected[i] = { true, tick + static_cast<uint32_t>(d), ++armings };
    };
    auto due = [&] {
        int first = -1;
        for (int i = 0; i < COUNT; ++i)
            if (expected[i].armed && expected[i].due == tick && (first < 0 || expected[i].order > expected[first].order))
                first = i;
        return first;
    };
    for (int i = 0; i < COUNT; ++i) {
        triggers.push_back(std::make_unique<CRecordingTrigger>(log, std::to_string(i)));
        triggers[i]->m_OnRun = [&, i] {
            wrong += due() != i;
            expected[i].armed = false;
            // Re-armed, and now and then another unregistered or armed, even this one
            // again.
            arm(i, delay());
            const unsigned what = random() % 10;
            const int other = static_cast<int>(random() % COUNT);
            if (what == 0) {
                triggers[other]->Unregister();
                expected[other].armed = false;
            } else if (what == 1) {
                arm(other, delay());
            }
        };
    }
    for (int i = 0; i < COUNT; ++i)
        arm(i, delay());
    for (int t = 0; t < 60000; ++t) {
        ++tick;
        wheel.UpdateTime();
        ASSERT_EQ(due(), -1) << "left unfired at tick " << static_cast<int32_t>(tick);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(log.size(), 500u);
}

TEST(TimedTrigger, DestroyingTheWheelUnregistersItsArmedTriggers)
{
    Log log;
    CRecordingTrigger a(log, "A");
    CRecordingTrigger b(log, "B");
    {
        CTimedTrigger<4096> wheel;
        wheel.Register(3, &a);
        wheel.Register(3 + 4096, &b);
    }
    EXPECT_FALSE(a.IsRegistered());
    EXPECT_FALSE(b.IsRegistered());
    EXPECT_EQ(a.m_nRemoved + b.m_nRemoved, 2);
    EXPECT_TRUE(log.empty());
}

} // namespace
