#pragma once
// Runs an inner timed action with its progress eased out: t' = t^(1/rate), fast
// at first and slowing towards the end. A rate of 0 or less counts as 1.
#include "engine/CIntervalAction.h"

#include <memory>

class CEaseOutAction : public CIntervalAction
{
public:
    CEaseOutAction(std::unique_ptr<CIntervalAction> inner, float rate);

    void Start(CSceneNode* target) override;
    void Update(float t) override;

private:
    std::unique_ptr<CIntervalAction> m_pInner;
    float m_fRate;
};
