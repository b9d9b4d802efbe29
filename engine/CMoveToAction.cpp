#include "engine/CMoveToAction.h"

#include "engine/CSceneNode.h"

CMoveToAction::CMoveToAction(float duration, const SPoint& to)
    : CIntervalAction(duration)
    , m_To(to)
{
}

void CMoveToAction::Start(CSceneNode* target)
{
    CIntervalAction::Start(target);
    m_From = target->GetPosition();
}

void CMoveToAction::Update(float t)
{
    m_pTarget->SetPosition(m_From + (m_To - m_From) * t);
}
