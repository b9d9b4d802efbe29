/*
 * Walks the list with m_nCurrent, starting each action only when its turn comes and skipping null
 * ones.
 */
#include "engine/CSequenceAction.h"

CSequenceAction::CSequenceAction(std::vector<std::unique_ptr<CNodeAction>> actions)
    : m_Actions(std::move(actions))
{
}

float CSequenceAction::Step(float dt)
{
    while (m_nCurrent < m_Actions.size()) {
        CNodeAction* current = m_Actions[m_nCurrent].get();
        if (!current) {
            ++m_nCurrent;
            continue;
        }
        if (!m_bCurrentStarted) {
            current->Start(m_pTarget);
            m_bCurrentStarted = true;
        }
        dt = current->Step(dt);
        if (!current->IsDone())
            return 0.0f;
        ++m_nCurrent;
        m_bCurrentStarted = false;
    }
    // An empty list gets here on its first step and returns dt whole.
    m_bDone = true;
    return dt;
}
