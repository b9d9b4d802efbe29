#pragma once

#include "CommonFile/CTrigger.h"
#include "CommonFile/CTriggerCursor.h"

// An event bus of N slots, each an intrusive list of triggers, newest first.
// Slots outside 0..N-1 are ignored by every operation, so a bad event number
// cannot write past the slot array.
template <int N> class CEventTrigger
{
    static_assert(N > 0, "an event bus needs at least one slot");

public:
    CEventTrigger() = default;
    CEventTrigger(const CEventTrigger&) = delete;
    CEventTrigger& operator=(const CEventTrigger&) = delete;
    // Listeners may outlive the bus.
    ~CEventTrigger() { Clear(); }

    // Moves the trigger here from wherever it sits (reporting OnRemoved there),
    // to the front of the slot's list.
    void Register(int slot, CTrigger* t)
    {
        if (!IsSlot(slot)) {
            return;
        }
        t->Unregister();
        t->InsertTo_Trigger(m_pHeads[slot]);
    }

    // Links a trigger that is known to be free, without the unregister step.
    void Insert_Trigger(CTrigger* t, int slot)
    {
        if (!IsSlot(slot)) {
            return;
        }
        t->InsertTo_Trigger(m_pHeads[slot]);
    }

    // Runs every enabled trigger of the slot, newest first. The cursor keeps the
    // walk valid while triggers unregister, re-register or destroy themselves or
    // others; triggers registered during the walk land in front of the cursor and
    // wait for the next dispatch. No member is touched once the walk has begun.
    void Trigger(int slot, void* data)
    {
        if (!IsSlot(slot) || !m_pHeads[slot]) {
            return;
        }
        CTriggerCursor cursor;
        cursor.InsertTo_Trigger(m_pHeads[slot]);
        while (CTrigger* t = cursor.Shift_Trigger()) {
            if (t->IsEnabled()) {
                t->Run(data);
            }
        }
    }

    // Unregisters every trigger; each gets OnRemoved. A dispatch running on a
    // cleared slot loses its cursor and ends, which also makes it safe for a
    // listener to destroy the bus (and the object owning it) mid-dispatch.
    void Clear()
    {
        for (int slot = 0; slot < N; ++slot) {
            while (m_pHeads[slot]) {
                m_pHeads[slot]->Unregister();
            }
        }
    }

    // The trigger at the front of the slot's list, null when empty or out of range.
    CTrigger* GetFirst(int slot) const { return IsSlot(slot) ? m_pHeads[slot] : nullptr; }

private:
    static bool IsSlot(int slot) { return slot >= 0 && slot < N; }

    CTrigger* m_pHeads[N] = {};
};
