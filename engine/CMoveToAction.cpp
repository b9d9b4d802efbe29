/*
 * Turns a destination into the offset that the base class then applies.
 */
#include "engine/CMoveToAction.h"

#include "engine/CSceneNode.h"

CMoveToAction::CMoveToAction(float duration, const SPoint& to)
    : CMoveByAction(duration, SPoint())
    , m_To(to)
{
}

void CMoveToAction::Start(CSceneNode* target)
{
    CMoveByAction::Start(target);
    // From (10, 0) to (30, 0) the offset is (20, 0).
    m_Delta = m_To - target->GetPosition();
}
