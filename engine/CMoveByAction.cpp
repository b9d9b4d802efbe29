/*
 * Works out each position afresh from the recorded start, so rounding errors do not build up over
 * the steps.
 */
#include "engine/CMoveByAction.h"

#include "engine/CSceneNode.h"

CMoveByAction::CMoveByAction(float duration, const SPoint& delta)
    : CIntervalAction(duration)
    , m_Delta(delta)
{
}

void CMoveByAction::Start(CSceneNode* target)
{
    CIntervalAction::Start(target);
    m_From = target->GetPosition();
}

void CMoveByAction::Update(float t)
{
    // From (10, 0) with a delta of (20, 0), t = 0.5 gives (20, 0).
    m_pTarget->SetPosition(m_From + m_Delta * t);
}
