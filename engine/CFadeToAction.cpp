/*
 * Blends a node's opacity in a straight line from its value at Start to the target value.
 */
#include "engine/CFadeToAction.h"

#include "engine/CSceneNode.h"

#include <cmath>

CFadeToAction::CFadeToAction(float duration, uint8_t to)
    : CIntervalAction(duration)
    , m_nTo(to)
{
}

void CFadeToAction::Start(CSceneNode* target)
{
    CIntervalAction::Start(target);
    // Read at Start rather than at construction, so the fade begins from whatever earlier actions
    // left.
    m_nFrom = target->GetOpacity();
}

void CFadeToAction::Update(float t)
{
    const float value
        = static_cast<float>(m_nFrom) + (static_cast<float>(m_nTo) - static_cast<float>(m_nFrom)) * t;
    // Rounds to the nearest step: from 255 to 0 at t = 0.5 gives 127.5, stored as 128.
    m_pTarget->SetOpacity(static_cast<uint8_t>(std::lround(value)));
}
