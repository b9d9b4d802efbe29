/*
 * Passes reshaped progress to an inner action; the time is kept here, so the inner action's own
 * Step is not used.
 */
#include "engine/CEaseOutAction.h"

#include <cmath>

// The base class is initialised first, so the duration is read before inner is moved from.
CEaseOutAction::CEaseOutAction(std::unique_ptr<CIntervalAction> inner, float rate)
    : CIntervalAction(inner ? inner->GetDuration() : 0.0f)
    , m_pInner(std::move(inner))
    , m_fRate(rate > 0.0f && std::isfinite(rate) ? rate : 1.0f)
{
}

void CEaseOutAction::Start(CSceneNode* target)
{
    CIntervalAction::Start(target);
    if (m_pInner)
        m_pInner->Start(target);
}

void CEaseOutAction::Update(float t)
{
    // With a rate of 2, progress 0.25 reaches the inner action as 0.25^(1/2) = 0.5.
    if (m_pInner)
        m_pInner->Update(std::pow(t, 1.0f / m_fRate));
}
