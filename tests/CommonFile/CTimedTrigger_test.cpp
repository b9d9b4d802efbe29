#include "CommonFile/CTimedTrigger.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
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

    // Fires two triggers a tick from now on, which the wheel takes for busy (they
    // log apart, re-armed 64 ticks ahead each time), and advances to the start of
    // a window of a busy wheel.
    void KeepBusy()
    {
        for (int k = 0; k < 128; ++k) {
            fillers.push_back(std::make_unique<CRecordingTrigger>(fillerLog, "F"));
            CRecordingTrigger* f = fillers.back().get();
            f->m_OnRun = [this, f] {
                wheel.Register(64, f);
                fillerLog.clear();
            };
            wheel.Register(1 + k / 2, f);
        }
        Advance(64 - static_cast<int>(tick % 32));
    }

    // Declared before the wheel, so the triggers outlive it.
    Log log;
    std::vector<std::unique_ptr<CRecordingTrigger>> triggers;
    Log fillerLog;
    std::vector<std::unique_ptr<CRecordingTrigger>> fillers;
    CTimedTrigger<4096> wheel;
    uint32_t tick;
};

// Whether the wheel is kept busy (SWheel::KeepBusy) while a case runs: a busy
// wheel keeps its buckets otherwise.
class TimedTriggerBusyOrNot : public testing::TestWithParam<bool>
{
protected:
    // Twenty triggers due 40 ticks from now, T0 to T19 in the order of their arming:
    // T0 with the delay of 40 (placed at the end of a busy window), nine 8 ticks
    // later with a delay of 32, short enough to be placed at once, behind T0, ten
    // more 20 ticks after the start. Returns the due tick.
    uint32_t ArmTwentyForOneTick()
    {
        if (GetParam()) {
            w.KeepBusy();
        }
        const uint32_t due = w.tick + 40;
        for (int i = 0; i < 20; ++i) {
            if (i == 1) {
                w.Advance(8);
            } else if (i == 10) {
                w.Advance(12);
            }
            names.push_back("T" + std::to_string(i));
            CRecordingTrigger& t = w.Make(names.back().c_str());
            EXPECT_EQ(static_cast<uint32_t>(w.wheel.Register(static_cast<int>(due - w.tick), &t)), due);
        }
        return due;
    }

    SWheel w;
    std::vector<std::string> names;
};

TEST_P(TimedTriggerBusyOrNot, ManyTriggersOfOneTickFireNewestFirst)
{
    const uint32_t due = ArmTwentyForOneTick();
    // T15 unregisters T8 and re-arms T3, both still waiting.
    w.Then(*w.triggers[15], [&] {
        w.triggers[8]->Unregister();
        w.wheel.Register(5, w.triggers[3].get());
    });
    w.Advance(static_cast<int>(due - w.tick));
    const std::string at = "@" + std::to_string(due);
    Log expected;
    for (int i = 19; i >= 0; --i) {
        if (i != 8 && i != 3) {
            expected.push_back("T" + std::to_string(i) + at);
        }
    }
    EXPECT_EQ(w.log, expected);
    w.log.clear();
    w.Advance(5);
    EXPECT_EQ(w.log, (Log { "T3@" + std::to_string(due + 5) }));
    EXPECT_FALSE(w.triggers[8]->IsRegistered());
}

TEST_P(TimedTriggerBusyOrNot, AnExceptionFromARunUnregistersTheRestOfItsTick)
{
    const uint32_t due = ArmTwentyForOneTick();
    w.Then(*w.triggers[16], [] { throw "Battle Not Finished"; });
    w.Advance(static_cast<int>(due - w.tick) - 1);
    EXPECT_THROW(w.Advance(1), const char*);
    const std::string at = "@" + std::to_string(due);
    EXPECT_EQ(w.log, (Log { "T19" + at, "T18" + at, "T17" + at, "T16" + at }));
    for (int i = 0; i < 16; ++i) {
        EXPECT_FALSE(w.triggers[i]->IsRegistered()) << i;
        EXPECT_EQ(w.triggers[i]->m_nRemoved, 1) << i;
    }
    // The wheel keeps working.
    w.log.clear();
    w.wheel.Register(1, w.triggers[0].get());
    w.Advance(1);
    EXPECT_EQ(w.log, (Log { "T0@" + std::to_string(due + 1) }));
}

// The first to fire unregisters most of its tick, across several chunks of slots of
// a busy wheel; one fired later arms as many for the next tick, in the chunks the
// firing has given back meanwhile.
TEST_P(TimedTriggerBusyOrNot, ARunUnregisteringMostOfItsTickLeavesTheRestToFire)
{
    if (GetParam()) {
        w.KeepBusy();
    }
    const uint32_t due = w.tick + 10;
    for (int i = 0; i < 30; ++i) {
        names.push_back("T" + std::to_string(i));
    }
    for (int i = 0; i < 30; ++i) {
        w.Arm(names[i].c_str(), 10);
    }
    w.Then(*w.triggers[29], [&] {
        for (int i = 3; i < 28; ++i) {
            w.triggers[i]->Unregister();
        }
    });
    w.Then(*w.triggers[2], [&] {
        for (int i = 3; i < 28; ++i) {
            w.wheel.Register(1, w.triggers[i].get());
        }
    });
    w.Advance(11);
    const std::string at = "@" + std::to_string(due);
    const std::string next = "@" + std::to_string(due + 1);
    Log expected { "T29" + at, "T28" + at, "T2" + at, "T1" + at, "T0" + at };
    for (int i = 27; i >= 3; --i) {
        expected.push_back(names[i] + next);
    }
    EXPECT_EQ(w.log, expected);
}

// The triggers of the throwing tick that were armed from further than a lap go too,
// and never fire later; a far trigger of a later tick fires on its own tick.
TEST_P(TimedTriggerBusyOrNot, AnExceptionFromARunAlsoUnregistersItsTicksFarTriggers)
{
    if (GetParam()) {
        w.KeepBusy();
    }
    const uint32_t due = w.tick + 5000;
    CRecordingTrigger& far = w.Arm("Far", 5000);
    CRecordingTrigger& later = w.Arm("Later", 5000 + 4096);
    w.Advance(4000);
    CRecordingTrigger& thrower = w.Arm("Throw", static_cast<int>(due - w.tick));
    w.Then(thrower, [] { throw "Battle Not Finished"; });
    w.Advance(static_cast<int>(due - w.tick) - 1);
    EXPECT_THROW(w.Advance(1), const char*);
    EXPECT_EQ(w.log, (Log { "Throw@" + std::to_string(due) }));
    EXPECT_FALSE(far.IsRegistered());
    EXPECT_EQ(far.m_nRemoved, 1);

    w.log.clear();
    w.Advance(4096);
    EXPECT_EQ(w.log, (Log { "Later@" + std::to_string(due + 4096) }));
    EXPECT_EQ(far.m_nRuns, 0);
    EXPECT_EQ(later.m_nRemoved, 0);
}

// B, armed again and again for the tick of A (each time after A), takes the same
// place each time; C comes after it, and B once more after C. Near (at once, or
// placed at the end of a busy window) and far.
TEST_P(TimedTriggerBusyOrNot, ATriggerArmedAgainAndAgainFiresOnceInItsTurn)
{
    if (GetParam()) {
        w.KeepBusy();
    }
    for (int delay : { 20, 40, 5000 }) {
        w.log.clear();
        const std::string at = "@" + std::to_string(w.tick + static_cast<uint32_t>(delay));
        CRecordingTrigger& a = w.Make("A");
        CRecordingTrigger& b = w.Make("B");
        CRecordingTrigger& c = w.Make("C");
        w.wheel.Register(delay, &a);
        for (int i = 0; i < 10; ++i) {
            w.wheel.Register(delay, &b);
        }
        w.wheel.Register(delay, &c);
        w.wheel.Register(delay, &b);
        w.Advance(delay);
        EXPECT_EQ(w.log, (Log { "B" + at, "C" + at, "A" + at })) << delay;
        EXPECT_EQ(b.m_nRemoved, 10) << delay;
    }
}

INSTANTIATE_TEST_SUITE_P(Wheel, TimedTriggerBusyOrNot, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Busy" : "NotBusy"; });

// One step of a round-boundary case: at a tick (counted from a round's start), a
// trigger armed with a delay, or unregistered when the delay is 0.
struct SRoundStep
{
    int tick;
    const char* name;
    int delay;
};

struct SRoundCase : SNamedCase
{
    std::vector<SRoundStep> steps;
};

class TimedTriggerAroundTheRounds : public testing::TestWithParam<std::tuple<bool, SRoundCase>>
{
};

// Delays of about a lap (4096), armed around the starts of rounds (2048 ticks), when
// the far triggers of the next round move near: each trigger still armed fires on
// its due tick, those of one tick in the reverse order of their arming, whether it
// went far or near, and whatever was unregistered or armed again before or after
// its move.
TEST_P(TimedTriggerAroundTheRounds, FiresByTheRule)
{
    const bool busy = std::get<0>(GetParam());
    const SRoundCase& c = std::get<1>(GetParam());
    SWheel w;
    if (busy) {
        w.KeepBusy();
    }
    const uint32_t base = 2 * 2048;
    w.Advance(static_cast<int>(base - w.tick));
    std::map<std::string, CRecordingTrigger*> byName;
    // Per due tick, the triggers still armed by order of arming.
    std::map<uint32_t, std::map<int, std::string>> armed;
    std::map<std::string, std::pair<uint32_t, int>> armedAs;
    int order = 0;
    uint32_t last = base;
    for (const SRoundStep& step : c.steps) {
        w.Advance(static_cast<int>(base + static_cast<uint32_t>(step.tick) - w.tick));
        CRecordingTrigger*& t = byName[step.name];
        if (!t) {
            t = &w.Make(step.name);
        }
        const auto was = armedAs.find(step.name);
        if (was != armedAs.end()) {
            armed[was->second.first].erase(was->second.second);
            armedAs.erase(was);
        }
        if (step.delay == 0) {
            t->Unregister();
            continue;
        }
        const uint32_t due = w.tick + static_cast<uint32_t>(step.delay);
        EXPECT_EQ(static_cast<uint32_t>(w.wheel.Register(step.delay, t)), due) << step.name;
        armed[due][++order] = step.name;
        armedAs[step.name] = { due, order };
        last = std::max(last, due);
    }
    Log expected;
    for (const auto& [due, names] : armed) {
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            expected.push_back(it->second + "@" + std::to_string(due));
        }
    }
    w.Advance(static_cast<int>(last + 1 - w.tick));
    EXPECT_EQ(w.log, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedTriggerAroundTheRounds,
    testing::Combine(testing::Bool(),
        testing::Values(
            // Due on the first tick of a round, 6144: far from 2 * 2048 - 1 and 2048
            // (a delay of exactly a lap) and earlier, near from 2049; one more armed
            // on the tick its round's far triggers move near (4096). And the same for
            // the round's last tick, 6143.
            SRoundCase { { "DueOnARoundsFirstAndLastTick" },
                { { 0, "A", 6144 }, { 0, "L1", 6143 }, { 2047, "B", 4097 }, { 2047, "L2", 4096 },
                    { 2048, "C", 4096 }, { 2048, "L3", 4095 }, { 2049, "D", 4095 }, { 4095, "E", 2049 },
                    { 4095, "L4", 2048 }, { 4096, "F", 2048 }, { 4096, "L5", 2047 }, { 6143, "G", 1 } } },
            // Far triggers of one place unregistered before and after their move, one
            // of them the place's last; armed again there, far, and after the move,
            // near, for the same tick.
            SRoundCase { { "FarTriggersUnregisteredAndArmedAgain" },
                { { 0, "A", 5000 }, { 0, "B", 5000 }, { 0, "C", 5001 }, { 1, "D", 5100 }, { 10, "D", 0 },
                    { 10, "E", 4990 }, { 11, "C", 4990 }, { 11, "C", 4990 }, { 2047, "B", 0 },
                    { 3000, "A", 2000 }, { 3000, "E", 0 }, { 3001, "F", 1999 }, { 4999, "C", 0 } } },
            // Armed again and again for one far tick, across the move of its round.
            SRoundCase { { "ArmedAgainAcrossTheMove" },
                { { 0, "A", 8000 }, { 0, "B", 8000 }, { 2048, "A", 5952 }, { 4095, "B", 3905 },
                    { 4096, "A", 3904 }, { 4096, "C", 3904 }, { 6000, "B", 2000 }, { 7999, "A", 1 } } })),
    [](const testing::TestParamInfo<std::tuple<bool, SRoundCase>>& info) {
        return std::string(std::get<1>(info.param).name) + (std::get<0>(info.param) ? "Busy" : "NotBusy");
    });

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

// A quiet wheel passes over the ticks with nothing due; a Run that throws must not
// make it pass over the next one.
TEST(TimedTrigger, TheTickAfterARunThrewFiresWhatWasArmedForIt)
{
    SWheel w;
    w.Then(w.Arm("B", 5), [] { throw "Battle Not Finished"; });
    w.Arm("N", 6);
    w.Advance(4);
    EXPECT_THROW(w.Advance(1), const char*);
    w.Advance(1);
    EXPECT_EQ(w.log, (Log { "B@5", "N@6" }));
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

// One far place (32 ticks of the 4096 wheel) holding triggers of two laps, more
// than a chunk of slots: when the round before theirs begins, the first lap's come
// in and the second lap's close up, and are still where their links say (one is
// unregistered, one destroyed, one moved afterwards).
TEST(TimedTrigger, TriggersOfTwoLapsInOneFarPlaceFireOnTheirTicksInOrder)
{
    SWheel w;
    const int lap = 256 * 2048;
    std::vector<std::pair<int, int>> dues; // due tick, index
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i) {
        names.push_back("T" + std::to_string(i));
    }
    for (int i = 0; i < 24; ++i) {
        const int due = 5000 + (i / 3) % 4 + (i % 3 == 1 ? lap : 0);
        w.wheel.Register(due, &w.Make(names[i].c_str()));
        dues.push_back({ due, i });
    }
    // Tick 2048: the round of tick 5000 is next, and its triggers come in.
    w.Advance(2048);
    w.triggers[1]->Unregister();
    w.triggers[4].reset();
    w.wheel.Register(10, w.triggers[7].get());
    EXPECT_EQ(w.triggers[1]->m_nRemoved, 1);
    dues.erase(std::remove_if(dues.begin(), dues.end(), [](const std::pair<int, int>& d) {
        return d.second == 1 || d.second == 4 || d.second == 7;
    }), dues.end());
    dues.push_back({ 2058, 7 });
    // On each tick, the one armed last first.
    std::sort(dues.begin(), dues.end(), [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    Log expected;
    for (const auto& d : dues) {
        expected.push_back(names[d.second] + "@" + std::to_string(d.first));
    }
    w.Advance(lap + 5100 - 2048);
    EXPECT_EQ(w.log, expected);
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

struct SRandomCase : SNamedCase
{
    // 64, a small wheel, or the client's 4096.
    int buckets;
    int count;
    // A delay is 1 to one of these, picked at random.
    std::vector<unsigned> reaches;
    int ticks;
};

class TimedTriggerRandomArming : public testing::TestWithParam<SRandomCase>
{
};

// Random arming, re-arming and unregistering from inside the Runs, with delays that
// reach every level of a wheel (its near buckets, its far buckets, later laps of
// those) and a tick that wraps; every firing is checked against the rule: on its
// due tick, the trigger armed last among those still due fires first. A wheel that
// fires many triggers a tick keeps them otherwise (slots, placed together at the
// end of a window, read ahead) than one that fires few: both are run (a Run reads the
// tick it runs on from the due tick its re-arming returns).
template <int N> void FireRandomArmings(const SRandomCase& c)
{
    std::mt19937 random(7);
    uint32_t tick = INT32_MAX - 5000;
    // Per due tick, the armed triggers by order of arming.
    std::map<uint32_t, std::set<std::pair<uint64_t, int>>> armed;
    struct SArmed
    {
        bool armed = false;
        uint32_t due = 0;
        uint64_t order = 0;
    };
    std::vector<SArmed> expected(c.count);
    uint64_t armings = 0;
    int wrong = 0;
    Log log;
    std::vector<std::unique_ptr<CRecordingTrigger>> triggers;
    CTimedTrigger<N> wheel(static_cast<int>(tick));
    auto delay = [&] { return 1 + static_cast<int>(random() % c.reaches[random() % c.reaches.size()]); };
    auto forget = [&](int i) {
        if (expected[i].armed) {
            armed[expected[i].due].erase({ expected[i].order, i });
            expected[i].armed = false;
        }
    };
    // Arms i d ticks ahead; the wheel's tick now.
    auto arm = [&](int i, int d) {
        const uint32_t due = static_cast<uint32_t>(wheel.Register(d, triggers[i].get()));
        forget(i);
        expected[i] = { true, due, ++armings };
        armed[due].insert({ expected[i].order, i });
        return due - static_cast<uint32_t>(d);
    };
    for (int i = 0; i < c.count; ++i) {
        triggers.push_back(std::make_unique<CRecordingTrigger>(log, std::to_string(i)));
        triggers[i]->m_OnRun = [&, i] {
            // Re-armed first, which tells the tick; now and then another unregistered
            // or armed, even this one again.
            const bool wasArmed = expected[i].armed;
            const uint32_t wasDue = expected[i].due;
            const uint64_t wasOrder = expected[i].order;
            const auto due = armed.find(wasDue);
            const bool newest = due != armed.end() && !due->second.empty()
                && due->second.rbegin()->first == wasOrder && due->second.rbegin()->second == i;
            const uint32_t now = arm(i, delay());
            wrong += !wasArmed || wasDue != now || !newest;
            const unsigned what = random() % 10;
            const int other = static_cast<int>(random() % static_cast<unsigned>(c.count));
            if (what == 0) {
                triggers[other]->Unregister();
                forget(other);
            } else if (what == 1) {
                arm(other, delay());
            }
        };
    }
    for (int i = 0; i < c.count; ++i)
        EXPECT_EQ(arm(i, delay()), tick);
    for (int t = 0; t < c.ticks; ++t) {
        ++tick;
        wheel.UpdateTime();
        while (!armed.empty() && armed.begin()->second.empty()) {
            armed.erase(armed.begin());
        }
        ASSERT_TRUE(armed.empty() || armed.begin()->first > tick)
            << "left unfired at tick " << static_cast<int32_t>(armed.begin()->first);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(log.size(), static_cast<size_t>(5 * c.count));
}

TEST_P(TimedTriggerRandomArming, FiresByTheRule)
{
    if (GetParam().buckets == 4096) {
        FireRandomArmings<4096>(GetParam());
    } else {
        FireRandomArmings<64>(GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedTriggerRandomArming,
    testing::Values(SRandomCase { { "FewATick" }, 64, 100, { 64, 2000, 40000 }, 60000 },
        // Some three a tick, a busy wheel: buckets of many slots, delays below and
        // above the window of placing together, far buckets of many triggers across
        // several laps.
        SRandomCase { { "ManyATick" }, 64, 6000, { 32, 64, 64, 300, 3000, 20000 }, 20000 },
        // The client's wheel: about one and a half a tick, where it goes busy and
        // back again and again; and few a tick, far triggers from a lap and more
        // away, where it passes over most windows.
        SRandomCase { { "ClientsWheelNearBusy" }, 4096, 3000, { 8, 8, 8, 8, 20000 }, 60000 },
        SRandomCase { { "ClientsWheelFewATick" }, 4096, 300, { 16, 600, 6000, 30000, 600000 }, 1200000 }),
    SCaseName());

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
