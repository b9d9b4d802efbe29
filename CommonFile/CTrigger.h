#pragma once

#include <cstdint>

#include "CommonFile/CIntrusiveNode.h"

// A callback that sits in at most one intrusive list at a time: a slot of an event
// bus or the entry of one due tick on the timing wheel.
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
    void OnTimer();
    // Cursor step: swaps this node with its successor and yields that successor,
    // or leaves the list and yields null at the end.
    CTrigger* Shift_Trigger();

protected:
    explicit CTrigger(uint8_t enabled)
        : m_bEnabled(enabled)
    {
    }

private:
    uint8_t m_bEnabled = 1;
};
