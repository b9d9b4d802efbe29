/*
 * Checks CEventTrigger, a bus with a fixed number of slots that runs the triggers of a slot newest
 * first, and above all what a running dispatch does when a trigger changes the bus. Recording
 * triggers append their names to a shared log and count removal notices in m_nRemoved, so most
 * cases compare a sequence of names. The m_OnRun hook makes a change from inside a dispatch:
 * unlinking, moving, destroying, nesting or throwing. The remaining cases cover moves between
 * slots and buses, slot numbers out of range, and which side may be destroyed first.
 */
#include "CommonFile/CEventTrigger.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommonFile/NamedCase.h"
#include "CommonFile/RecordingTrigger.h"

namespace {

using Log = std::vector<std::string>;

// A bus with A, B, C registered in that order on slot 0, so a dispatch runs C, B, A.
// Triggers live on the heap so that a case can destroy one mid-dispatch.
struct SBusFixture
{
    SBusFixture()
    {
        for (const char* name : { "A", "B", "C" }) {
            auto t = std::make_unique<CRecordingTrigger>(log, name);
            bus.Register(0, t.get());
            triggers.push_back(std::move(t));
        }
    }

    CRecordingTrigger& Get(int i) { return *triggers[i]; }

    // The log is cleared first and returned as a copy, so the result holds the names of this
    // dispatch alone and later ones do not alter it.
    Log Fire(int slot)
    {
        log.clear();
        bus.Trigger(slot, nullptr);
        return log;
    }

    // Members are destroyed in reverse order: the triggers go while the bus they are linked into
    // still exists, and the log they write to goes last.
    Log log;
    CEventTrigger<3> bus;
    std::vector<std::unique_ptr<CRecordingTrigger>> triggers;
    std::unique_ptr<CRecordingTrigger> extra;
};

// Indexes into SBusFixture::triggers, so the order must match the order of registration. The enum
// is unscoped so that its names convert to int.
enum
{
    A,
    B,
    C
};

TEST(EventTriggerDispatch, RunsNewestFirstAndPassesTheDataToEveryTrigger)
{
    SBusFixture f;
    int payload = 7;
    f.bus.Trigger(0, &payload);
    EXPECT_EQ(f.log, (Log { "C", "B", "A" }));
    for (int i : { A, B, C }) {
        EXPECT_EQ(f.Get(i).m_pLastData, &payload);
    }
}

struct SChangeCase : SNamedCase
{
    int actor; // whose Run makes the change
    std::function<void(SBusFixture&)> change;
    Log first; // the dispatch during which the change happens
    Log second; // the next dispatch of slot 0
};

class EventTriggerChangeDuringDispatch : public testing::TestWithParam<SChangeCase>
{
};

TEST_P(EventTriggerChangeDuringDispatch, KeepsTheWalkValid)
{
    const SChangeCase& c = GetParam();
    SBusFixture f;
    bool done = false;
    // The actor may run again in the second dispatch, and done keeps the change to the first. It
    // is set before the change because DestroysItself destroys the trigger that holds this lambda,
    // so no capture may be used once change returns.
    f.Get(c.actor).m_OnRun = [&f, &done, &c] {
        if (!done) {
            done = true;
            c.change(f);
        }
    };
    EXPECT_EQ(f.Fire(0), c.first);
    EXPECT_EQ(f.Fire(0), c.second);
}

// What matters is where a trigger stands relative to the walk. In MovesTheNextOneToTheFront, C
// runs and puts B at the head, which the walk has already passed, so it goes on to A and logs C,
// A; the next dispatch runs B, C, A. A new trigger also enters at the head, so D waits for the
// next dispatch. The inner braces of each row fill the SNamedCase base.
INSTANTIATE_TEST_SUITE_P(Cases, EventTriggerChangeDuringDispatch,
    testing::Values(SChangeCase { { "UnregistersItself" }, C, [](SBusFixture& f) { f.Get(C).Unregister(); },
                        { "C", "B", "A" }, { "B", "A" } },
        SChangeCase { { "UnregistersTheNextOne" }, C, [](SBusFixture& f) { f.Get(B).Unregister(); },
            { "C", "A" }, { "C", "A" } },
        SChangeCase { { "UnregistersTheLastOne" }, B, [](SBusFixture& f) { f.Get(A).Unregister(); },
            { "C", "B" }, { "C", "B" } },
        SChangeCase { { "UnregistersAnEarlierOne" }, A, [](SBusFixture& f) { f.Get(C).Unregister(); },
            { "C", "B", "A" }, { "B", "A" } },
        SChangeCase { { "RegistersANewTrigger" }, C,
            [](SBusFixture& f) {
                // The fixture owns D, because D has to outlive this lambda and still be linked at
                // the second dispatch.
                f.extra = std::make_unique<CRecordingTrigger>(f.log, "D");
                f.bus.Register(0, f.extra.get());
            },
            { "C", "B", "A" }, { "D", "C", "B", "A" } },
        SChangeCase { { "ReRegistersItselfOnTheSameSlot" }, B,
            [](SBusFixture& f) { f.bus.Register(0, &f.Get(B)); }, { "C", "B", "A" }, { "B", "C", "A" } },
        SChangeCase { { "MovesTheNextOneToTheFront" }, C,
            [](SBusFixture& f) { f.bus.Register(0, &f.Get(B)); }, { "C", "A" }, { "B", "C", "A" } },
        SChangeCase { { "MovesItselfToAnotherSlot" }, C, [](SBusFixture& f) { f.bus.Register(1, &f.Get(C)); },
            { "C", "B", "A" }, { "B", "A" } },
        SChangeCase { { "MovesTheLastOneToAnotherSlot" }, B,
            [](SBusFixture& f) { f.bus.Register(1, &f.Get(A)); }, { "C", "B" }, { "C", "B" } },
        SChangeCase { { "DestroysItself" }, C, [](SBusFixture& f) { f.triggers[C].reset(); },
            { "C", "B", "A" }, { "B", "A" } },
        SChangeCase { { "DestroysTheNextOne" }, C, [](SBusFixture& f) { f.triggers[B].reset(); },
            { "C", "A" }, { "C", "A" } },
        SChangeCase { { "DestroysTheLastOne" }, B, [](SBusFixture& f) { f.triggers[A].reset(); },
            { "C", "B" }, { "C", "B" } },
        // Clearing the bus under its own dispatch ends that dispatch.
        SChangeCase { { "ClearsTheBus" }, C, [](SBusFixture& f) { f.bus.Clear(); }, { "C" }, {} }),
    SCaseName());

TEST(EventTriggerDispatch, NestedDispatchOfTheSameSlotRunsEveryTriggerThenTheOuterOneGoesOn)
{
    SBusFixture f;
    bool nested = false;
    // The outer walk logs C, B; the dispatch nested in B logs C, B, A; then the outer walk goes on
    // to A. Without the flag, B would start another dispatch each time it ran and the recursion
    // would not end.
    f.Get(B).m_OnRun = [&] {
        if (!nested) {
            nested = true;
            f.bus.Trigger(0, nullptr);
        }
    };
    EXPECT_EQ(f.Fire(0), (Log { "C", "B", "C", "B", "A", "A" }));
    // Both cursors are gone: the list is exactly the three triggers again.
    EXPECT_EQ(f.bus.GetFirst(0), &f.Get(C));
    EXPECT_EQ(f.Fire(0), (Log { "C", "B", "A" }));
}

TEST(EventTriggerDispatch, NestedDispatchThatUnregistersTheOuterNextTriggerIsSeenByTheOuterWalk)
{
    SBusFixture f;
    // While C runs on slot 0, slot 1 runs X, which unlinks B. B was next for the outer walk, which
    // has to go on to A although the change came from a dispatch of another slot.
    f.Get(C).m_OnRun = [&] { f.bus.Trigger(1, nullptr); };
    CRecordingTrigger other(f.log, "X");
    other.m_OnRun = [&] { f.Get(B).Unregister(); };
    f.bus.Register(1, &other);
    EXPECT_EQ(f.Fire(0), (Log { "C", "X", "A" }));
}

TEST(EventTriggerDispatch, ExceptionEscapingRunLeavesNoCursorInTheList)
{
    SBusFixture f;
    bool thrown = false;
    f.Get(B).m_OnRun = [&] {
        if (!thrown) {
            thrown = true;
            throw "Remove Buff Error";
        }
    };
    // A thrown string literal decays to const char*, so that is the type to expect. A is not
    // reached, since the exception leaves the walk at B.
    EXPECT_THROW(f.bus.Trigger(0, nullptr), const char*);
    EXPECT_EQ(f.log, (Log { "C", "B" }));
    // A cursor left behind would stay linked among the triggers, so the head, a full dispatch and
    // the unlinking of both neighbours are checked in turn.
    EXPECT_EQ(f.bus.GetFirst(0), &f.Get(C));
    EXPECT_EQ(f.Fire(0), (Log { "C", "B", "A" }));
    // Unlinking around the place the cursor stood must not touch a dead node.
    f.Get(B).Unregister();
    f.Get(A).Unregister();
    EXPECT_EQ(f.Fire(0), (Log { "C" }));
}

TEST(EventTriggerRegister, MovingATriggerReportsOnRemovedOnceAndOnlyWhenItWasRegistered)
{
    Log log;
    CEventTrigger<2> bus;
    CEventTrigger<2> other;
    CRecordingTrigger t(log, "T");

    // The first registration has nothing to leave, so no notice comes. Each later one counts as a
    // removal first: to slot 1, to slot 1 again, and then to the other bus, which makes three.
    bus.Register(0, &t);
    EXPECT_EQ(t.m_nRemoved, 0);
    bus.Register(1, &t);
    EXPECT_EQ(t.m_nRemoved, 1);
    bus.Register(1, &t);
    EXPECT_EQ(t.m_nRemoved, 2);
    other.Register(0, &t);
    EXPECT_EQ(t.m_nRemoved, 3);

    // Neither slot of the first bus may still hold the trigger after it moved to the other bus.
    bus.Trigger(0, nullptr);
    bus.Trigger(1, nullptr);
    EXPECT_TRUE(log.empty());
    other.Trigger(0, nullptr);
    EXPECT_EQ(log, (Log { "T" }));
}

TEST(EventTriggerRegister, InsertTriggerLinksAFreeTriggerWithoutOnRemoved)
{
    Log log;
    CEventTrigger<1> bus;
    CRecordingTrigger a(log, "A");
    CRecordingTrigger b(log, "B");
    // Insert_Trigger takes the trigger first and the slot second, the reverse of Register.
    bus.Insert_Trigger(&a, 0);
    bus.Insert_Trigger(&b, 0);
    EXPECT_EQ(a.m_nRemoved + b.m_nRemoved, 0);
    bus.Trigger(0, nullptr);
    EXPECT_EQ(log, (Log { "B", "A" }));
}

TEST(EventTriggerRegister, InsertTriggerOfALinkedTriggerKeepsItsOldListSound)
{
    Log log;
    CEventTrigger<2> bus;
    CRecordingTrigger a(log, "A");
    CRecordingTrigger b(log, "B");
    CRecordingTrigger c(log, "C");
    bus.Register(0, &a);
    bus.Register(0, &b);
    bus.Register(0, &c);
    // B stands between C and A on slot 0 and is not unregistered first. C and A have to be joined
    // again, so slot 0 logs C, A and slot 1 then logs B.
    bus.Insert_Trigger(&b, 1);
    bus.Trigger(0, nullptr);
    bus.Trigger(1, nullptr);
    EXPECT_EQ(log, (Log { "C", "A", "B" }));
}

TEST(EventTriggerRegister, UnregisterOfAFreeTriggerDoesNothing)
{
    Log log;
    CRecordingTrigger t(log, "T");
    t.Unregister();
    EXPECT_FALSE(t.IsRegistered());
    EXPECT_EQ(t.m_nRemoved, 0);

    CEventTrigger<1> bus;
    bus.Register(0, &t);
    EXPECT_TRUE(t.IsRegistered());
    t.Unregister();
    // The second call finds the trigger free, so the removal count stays at 1.
    t.Unregister();
    EXPECT_FALSE(t.IsRegistered());
    EXPECT_EQ(t.m_nRemoved, 1);
    bus.Trigger(0, nullptr);
    EXPECT_TRUE(log.empty());
}

class EventTriggerBadSlot : public testing::TestWithParam<int>
{
};

TEST_P(EventTriggerBadSlot, IsIgnoredByEveryOperation)
{
    const int slot = GetParam();
    Log log;
    CEventTrigger<3> bus;
    CRecordingTrigger registered(log, "R");
    CRecordingTrigger loose(log, "F");
    bus.Register(2, &registered);

    // The slot has to be checked before the trigger is unlinked from its old place. Otherwise a
    // refused move would cost it its registration on slot 2, and the last dispatch would log
    // nothing.
    bus.Register(slot, &registered);
    bus.Register(slot, &loose);
    bus.Insert_Trigger(&loose, slot);
    bus.Trigger(slot, nullptr);
    EXPECT_EQ(bus.GetFirst(slot), nullptr);

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(registered.m_nRemoved, 0);
    EXPECT_FALSE(loose.IsRegistered());
    bus.Trigger(2, nullptr);
    EXPECT_EQ(log, (Log { "R" }));
}

// The bus has slots 0 to 2, so 3 is the first number past the end; the negative values would slip
// past a check of the upper bound alone.
INSTANTIATE_TEST_SUITE_P(OutOfRange, EventTriggerBadSlot, testing::Values(3, 4, -1, INT_MAX, INT_MIN));

TEST(EventTriggerDispatch, EmptySlotDoesNothing)
{
    SBusFixture f;
    EXPECT_TRUE(f.Fire(1).empty());
    EXPECT_EQ(f.bus.GetFirst(1), nullptr);
}

TEST(EventTriggerLifetime, DestroyingARegisteredTriggerKeepsTheOthersLinked)
{
    SBusFixture f;
    // The triggers go from the middle, then the head, then the last one left, so both the links
    // between neighbours and the head of the slot have to be repaired.
    f.triggers[B].reset();
    EXPECT_EQ(f.Fire(0), (Log { "C", "A" }));
    f.triggers[C].reset();
    EXPECT_EQ(f.Fire(0), (Log { "A" }));
    f.triggers[A].reset();
    EXPECT_EQ(f.bus.GetFirst(0), nullptr);
}

// An object that owns its bus may be released by one of its own listeners.
TEST(EventTriggerLifetime, DestroyingTheBusDuringItsDispatchEndsTheDispatch)
{
    Log log;
    auto bus = std::make_unique<CEventTrigger<1>>();
    CRecordingTrigger a(log, "A");
    CRecordingTrigger b(log, "B");
    CRecordingTrigger c(log, "C");
    bus->Register(0, &a);
    bus->Register(0, &b);
    bus->Register(0, &c);
    b.m_OnRun = [&] { bus.reset(); };
    // Taken before the dispatch because the unique_ptr is emptied while Trigger is still running.
    // The pointer dangles once B has run and must not be used after the call.
    CEventTrigger<1>* raw = bus.get();
    raw->Trigger(0, nullptr);
    EXPECT_EQ(log, (Log { "C", "B" }));
    EXPECT_FALSE(a.IsRegistered());
    // Destroying the bus gives each listener one removal notice, including A, whose Run was never
    // reached.
    EXPECT_EQ(a.m_nRemoved + b.m_nRemoved + c.m_nRemoved, 3);
}

TEST(EventTriggerLifetime, ClearAndDestructionUnregisterEveryListener)
{
    Log log;
    // Declared outside the block so that the listeners outlive the bus, whose destructor has to
    // unlink them.
    CRecordingTrigger a(log, "A");
    CRecordingTrigger b(log, "B");
    {
        CEventTrigger<2> bus;
        bus.Register(0, &a);
        bus.Register(1, &b);
        bus.Clear();
        EXPECT_FALSE(a.IsRegistered());
        EXPECT_FALSE(b.IsRegistered());
        EXPECT_EQ(a.m_nRemoved + b.m_nRemoved, 2);
        bus.Register(0, &a);
        bus.Register(0, &b);
    }
    // The bus is gone; its listeners are free and may be registered again.
    EXPECT_FALSE(a.IsRegistered());
    EXPECT_FALSE(b.IsRegistered());
    // One notice came from Clear and one from the destructor of the bus.
    EXPECT_EQ(a.m_nRemoved, 2);
    EXPECT_EQ(b.m_nRemoved, 2);
    CEventTrigger<1> next;
    next.Register(0, &a);
    next.Trigger(0, nullptr);
    EXPECT_EQ(log, (Log { "A" }));
}

} // namespace
