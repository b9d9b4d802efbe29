#pragma once
// Changes the node's opacity to a value.
#include "engine/CIntervalAction.h"

#include <cstdint>

class CFadeToAction : public CIntervalAction
{
public:
    CFadeToAction(float duration, uint8_t to);

    void Start(CSceneNode* target) override;
    void Update(float t) override;

private:
    uint8_t m_nFrom = 0;
    uint8_t m_nTo;
};
