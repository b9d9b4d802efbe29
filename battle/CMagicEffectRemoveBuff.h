#pragma once
// Removes one buff of the target: a harmful one when cast by a friend, a
// beneficial one when cast by an enemy.
#include "battle/CMagicEffect.h"

class CMagicEffectRemoveBuff : public CMagicEffect
{
public:
    using CMagicEffect::CMagicEffect;

    void MakeEffect(SMagicEffectContext& ctx) override;
};
