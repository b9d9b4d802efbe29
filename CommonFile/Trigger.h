#pragma once

#include <cstdint>

// A callback that sits in at most one intrusive list at a time: a slot of an event
// bus or the entry of one due tick on the timing wheel. The back link is the
// address of the link that points at this node, so a node unlinks itself in
// constant time without knowing its list.
class CTrigger
{
public:
    CTrigger() = default;
    // A linked node copied would leave two nodes claiming one link.
    CTrigger(const CTrigger&) = delete;
    CTrigger& operator=(const CTrigger&) = delete;
    virtual ~CTrigger();

    virtual void Run(void* data) = 0;
    virtual void OnRemoved() {}

    bool IsRegistered() const { return m_ppPrev != nullptr; }
    bool IsEnabled() const { return m_bEnabled != 0; }

    // Links this node in front of the list whose head link is given. The node must
    // be free; moving a linked trigger goes through CEventTrigger::Register.
    void InsertTo_Trigger(CTrigger*& head);
    // Unlinks this node and forgets its links; does nothing for a free node.
    void RemoveFrom_Trigger();
    // Takes the trigger out of its list and reports OnRemoved; nothing happens
    // when it is not registered.
    void Unregister();
    // Timing-wheel firing: unlinked first, so Run may re-arm it.
    void OnTimer();
    // Cursor step: swaps this node with its successor and yields that successor,
    // or leaves the list and yields null at the end.
    CTrigger* Shift_Trigger();

protected:
    explicit CTrigger(uint8_t enabled) : m_bEnabled(enabled) {}

private:
    uint8_t m_bEnabled = 1;
    CTrigger** m_ppPrev = nullptr;
    CTrigger* m_pNext = nullptr;
};
