#pragma once
// Calls a function once and completes at once, handing the whole step on.
#include "engine/CNodeAction.h"

#include <functional>

class CCallAction : public CNodeAction
{
public:
    explicit CCallAction(std::function<void()> call)
        : m_Call(std::move(call))
    {
    }

    float Step(float dt) override
    {
        if (!m_bDone) {
            m_bDone = true;
            if (m_Call)
                m_Call();
        }
        return dt;
    }

private:
    std::function<void()> m_Call;
};
