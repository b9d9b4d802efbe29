/*
 * Unlinks triggers with notice, and steps a cursor through a list by trading its place with the
 * next node.
 */
#include "CommonFile/CTrigger.h"

CTrigger::~CTrigger()
{
    // Derived parts are already destroyed here, so the empty base OnRemoved runs, not an override.
    Unregister();
}

void CTrigger::Unregister()
{
    if (!IsRegistered()) {
        return;
    }
    RemoveFrom_Trigger();
    OnRemoved();
}

void CTrigger::InsertTo_Trigger(CTrigger*& head)
{
    MoveTo(head);
}

CTrigger* CTrigger::Shift_Trigger()
{
    // A cursor whose list was cleared under it has nothing left to visit.
    if (!m_ppPrev) {
        return nullptr;
    }
    CTrigger* next = m_pNext;
    if (!next) {
        *m_ppPrev = nullptr;
        m_ppPrev = nullptr;
        return nullptr;
    }
    *m_ppPrev = next;
    // Cursor, A, B becomes A, cursor, B; m_ppPrev must be handed on before it is repointed below.
    next->m_ppPrev = m_ppPrev;
    m_pNext = next->m_pNext;
    if (m_pNext) {
        m_pNext->m_ppPrev = &m_pNext;
    }
    next->m_pNext = this;
    m_ppPrev = &next->m_pNext;
    return next;
}
