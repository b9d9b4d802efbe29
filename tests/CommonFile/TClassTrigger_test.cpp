/*
 * Checks that firing a bus slot reaches a member function of a listener with the right argument.
 * ToTriggerData packs a value into a data pointer, the bus hands that pointer to the trigger
 * registered for the slot, and the trigger turns it back into the argument type and calls the
 * listener, which stores it for comparison. Each test declares the listener, then its triggers,
 * then the bus, so the bus is destroyed first and the triggers outlive it.
 */
#include "CommonFile/CEventTrigger.h"
#include "CommonFile/TClassTrigger.h"
#include "CommonFile/TClassTrigger1.h"
#include "CommonFile/TriggerData.h"

#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

// The enumerator -3 forces a signed underlying type, so a round trip that lost the sign would
// show.
enum ESampleAttr
{
    SAMPLE_ATTR_NEGATIVE = -3,
    SAMPLE_ATTR_HP = 0,
    SAMPLE_ATTR_LAST = 30,
};

struct SEvent
{
    int value;
};

// Listener with one member function per argument kind in use.
struct SListener
{
    void OnPlain() { ++plainCalls; }
    void OnEvent(SEvent* e) { event = e; }
    void OnCount(unsigned int n) { count = n; }
    void OnAttr(ESampleAttr a) { attr = a; }
    void OnSigned(int v) { signedValue = v; }

    int plainCalls = 0;
    SEvent* event = nullptr;
    unsigned int count = 0;
    ESampleAttr attr = SAMPLE_ATTR_HP;
    int signedValue = 0;
};

TEST(ClassTrigger, CallsTheMemberFunctionAndIgnoresTheData)
{
    SListener listener;
    TClassTrigger<SListener> trigger(&listener, &SListener::OnPlain);
    EXPECT_TRUE(trigger.IsEnabled());
    EXPECT_FALSE(trigger.IsRegistered());
    CEventTrigger<1> bus;
    bus.Register(0, &trigger);
    int ignored = 0;
    bus.Trigger(0, &ignored);
    // A null data pointer must still produce a call; with the non-null one before it the count is
    // 2.
    bus.Trigger(0, nullptr);
    EXPECT_EQ(listener.plainCalls, 2);
}

TEST(ClassTrigger1, PassesAPointerArgumentUnchanged)
{
    SListener listener;
    TClassTrigger1<SListener, SEvent*> trigger(&listener, &SListener::OnEvent);
    CEventTrigger<1> bus;
    bus.Register(0, &trigger);
    SEvent e { 5 };
    bus.Trigger(0, ToTriggerData(&e));
    EXPECT_EQ(listener.event, &e);
}

// Integer arguments travel inside the data pointer; the round trip must keep every
// value, including the extremes and negative enumerators.
TEST(ClassTrigger1, CarriesIntegerAndEnumerationArgumentsInsideTheDataWord)
{
    SListener listener;
    TClassTrigger1<SListener, unsigned int> count(&listener, &SListener::OnCount);
    TClassTrigger1<SListener, ESampleAttr> attr(&listener, &SListener::OnAttr);
    TClassTrigger1<SListener, int> signedValue(&listener, &SListener::OnSigned);
    CEventTrigger<3> bus;
    bus.Register(0, &count);
    bus.Register(1, &attr);
    bus.Register(2, &signedValue);

    for (unsigned int n : { 0u, 1u, 54u, 0x80000000u, UINT_MAX }) {
        bus.Trigger(0, ToTriggerData(n));
        EXPECT_EQ(listener.count, n);
    }
    // Zero comes last because attr starts out as SAMPLE_ATTR_HP: checked first, it would pass even
    // if no call arrived.
    for (ESampleAttr a : { SAMPLE_ATTR_LAST, SAMPLE_ATTR_NEGATIVE, SAMPLE_ATTR_HP }) {
        bus.Trigger(1, ToTriggerData(a));
        EXPECT_EQ(listener.attr, a);
    }
    for (int v : { -1, INT_MIN, INT_MAX, 0 }) {
        bus.Trigger(2, ToTriggerData(v));
        EXPECT_EQ(listener.signedValue, v);
    }
}

} // namespace
