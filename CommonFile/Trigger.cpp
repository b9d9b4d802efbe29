/*
 * Links triggers into intrusive lists through the address of the pointer leading to each node.
 * Unregister reports a removal through OnRemoved, while OnTimer and Shift_Trigger unlink without
 * it.
 */
#include "CommonFile/Trigger.h"

#include <cassert>

CTrigger::~CTrigger()
{
    // During destruction the virtual OnRemoved resolves to CTrigger's empty one, so a derived
    // override is not called from here.
    Unregister();
}

void CTrigger::InsertTo_Trigger(CTrigger*& head)
{
    assert(!IsRegistered());
    m_pNext = head;
    if (m_pNext) {
        m_pNext->m_ppPrev = &m_pNext;
    }
    head = this;
    m_ppPrev = &head;
}

void CTrigger::RemoveFrom_Trigger()
{
    if (!m_ppPrev) {
        return;
    }
    *m_ppPrev = m_pNext;
    if (m_pNext) {
        m_pNext->m_ppPrev = m_ppPrev;
    }
    m_ppPrev = nullptr;
    m_pNext = nullptr;
}

void CTrigger::Unregister()
{
    if (!IsRegistered()) {
        return;
    }
    // Unlinked first, so OnRemoved sees a free node.
    RemoveFrom_Trigger();
    OnRemoved();
}

void CTrigger::OnTimer()
{
    RemoveFrom_Trigger();
    Run(nullptr);
}

CTrigger* CTrigger::Shift_Trigger()
{
    // A cursor whose list was cleared under it has nothing left to visit.
    if (!m_ppPrev) {
        return nullptr;
    }
    // Turns cursor, A, B into A, cursor, B and returns A. The cursor keeps its own place, so A may
    // then unlink itself without losing the walk.
    CTrigger* next = m_pNext;
    if (!next) {
        *m_ppPrev = nullptr;
        m_ppPrev = nullptr;
        return nullptr;
    }
    *m_ppPrev = next;
    next->m_ppPrev = m_ppPrev;
    m_pNext = next->m_pNext;
    if (m_pNext) {
        m_pNext->m_ppPrev = &m_pNext;
    }
    next->m_pNext = this;
    m_ppPrev = &next->m_pNext;
    return next;
}
