/*
 * Leaves all timing to CIntervalAction: a delay of 0.5 stepped by 0.7 hands back 0.2.
 */
#pragma once
// Waits; used inside sequences.
#include "engine/CIntervalAction.h"

class CDelayAction : public CIntervalAction
{
public:
    explicit CDelayAction(float duration)
        : CIntervalAction(duration)
    {
    }

    void Update(float) override { }
};
