#pragma once

#include <cstdint>

#include "CommonFile/CIntrusiveNode.h"

template <int N> class CTimedTrigger;

// A callback that sits in at most one intrusive list at a time: a slot of an event
// bus or a slot of the timing wheel. The timing wheel's link operations are
// inline: it makes several for every timer it fires.
class CTrigger : public CIntrusiveNode<CTrigger>
{
public:
    CTrigger() = default;
    virtual ~CTrigger();

    virtual void Run(void* data) = 0;
    virtual void OnRemoved() { }

    bool IsRegistered() const { return IsLinked(); }
    bool IsEnabled() const { return m_bEnabled != 0; }

    // Links this node in front of the list whose head link is given. Meant for a
    // free node; moving a registered trigger goes through CEventTrigger::Register,
    // which reports OnRemoved.
    void InsertTo_Trigger(CTrigger*& head);
    // Unlinks this node and forgets its links; does nothing for a free node.
    void RemoveFrom_Trigger() { Unlink(); }
    // Takes the trigger out of its list and reports OnRemoved; nothing happens
    // when it is not registered.
    void Unregister();
    // Timing-wheel firing: unlinked first, so Run may re-arm it.
    void OnTimer()
    {
        RemoveFrom_Trigger();
        Run(nullptr);
    }
    // Cursor step: swaps this node with its successor and yields that successor,
    // or leaves the list and yields null at the end.
    CTrigger* Shift_Trigger();

protected:
    explicit CTrigger(uint8_t enabled)
        : m_bEnabled(enabled)
    {
    }

private:
    template <int N> friend class CTimedTrigger;

    // InsertTo_Trigger. Linking a node that is still in another list would corrupt
    // that list; a caller that breaks the rule moves the trigger without OnRemoved
    // instead.
    void MoveTo(CTrigger*& head)
    {
        Unlink();
        LinkBefore(head);
    }
    // MoveTo for a list known to be empty, a slot of the timing wheel: the slot is
    // written without being read, so an arming does not wait for its line.
    void MoveToEmpty(CTrigger*& slot)
    {
        Unlink();
        m_pNext = nullptr;
        slot = this;
        m_ppPrev = &slot;
    }
    // Moves a trigger alone in its list (a timing-wheel bucket's head, which the
    // caller then rewrites) to an empty slot. Only stores: the move does not wait for
    // the trigger's line, armed long ago.
    void RelinkAlone(CTrigger*& slot)
    {
        slot = this;
        m_ppPrev = &slot;
    }

    uint8_t m_bEnabled = 1;
    // The tick it is due on while armed on a timing wheel.
    uint32_t m_nDue = 0;
};
