#pragma once
// Runs actions one after the other; time left over by one goes to the next in the
// same step.
#include "engine/CNodeAction.h"

#include <memory>
#include <vector>

class CSequenceAction : public CNodeAction
{
public:
    explicit CSequenceAction(std::vector<std::unique_ptr<CNodeAction>> actions);

    float Step(float dt) override;

private:
    std::vector<std::unique_ptr<CNodeAction>> m_Actions;
    size_t m_nCurrent = 0;
    bool m_bCurrentStarted = false;
};
