/*
 * Spreads one progress value over a list of actions by their durations. Start rewinds to the first
 * action; Update then only moves forward through the list, so a replay needs Start again.
 */
#include "engine/CTimedSequenceAction.h"

#include <algorithm>

// The base is built before m_Actions, so the durations are summed before the vector is moved from.
CTimedSequenceAction::CTimedSequenceAction(std::vector<std::unique_ptr<CIntervalAction>> actions)
    : CIntervalAction(SumOfDurations(actions))
    , m_Actions(std::move(actions))
{
    m_Actions.erase(std::remove(m_Actions.begin(), m_Actions.end(), nullptr), m_Actions.end());
}

float CTimedSequenceAction::SumOfDurations(const std::vector<std::unique_ptr<CIntervalAction>>& actions)
{
    float total = 0.0f;
    for (const auto& a : actions) {
        if (a)
            total += std::max(0.0f, a->GetDuration());
    }
    return total;
}

void CTimedSequenceAction::Start(CSceneNode* target)
{
    CIntervalAction::Start(target);
    m_nCurrent = 0;
    m_fCurrentBegin = 0.0f;
    m_bCurrentStarted = false;
}

void CTimedSequenceAction::Update(float t)
{
    // With durations 1 and 3, t = 0.5 gives 2: the first action is completed, and the second gets
    // (2 - 1) / 3, about 0.33.
    const float at = t * GetDuration();
    while (m_nCurrent < m_Actions.size()) {
        CIntervalAction* action = m_Actions[m_nCurrent].get();
        if (!m_bCurrentStarted) {
            action->Start(m_pTarget);
            m_bCurrentStarted = true;
        }
        const float length = std::max(0.0f, action->GetDuration());
        const float end = m_fCurrentBegin + length;
        const bool last = m_nCurrent + 1 == m_Actions.size();
        if (at < end || last) {
            // An action of no length is complete at once, which also avoids dividing by zero.
            const float part = length > 0.0f ? (at - m_fCurrentBegin) / length : 1.0f;
            action->Update(std::clamp(part, 0.0f, 1.0f));
            return;
        }
        // A step past its end completes it before the next one starts.
        action->Update(1.0f);
        m_fCurrentBegin = end;
        ++m_nCurrent;
        m_bCurrentStarted = false;
    }
}
