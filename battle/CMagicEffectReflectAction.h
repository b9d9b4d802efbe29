#pragma once
// Applies the step that chose the bearer once more to that step's own user.
#include "battle/CMagicEffect.h"

class CMagicEffectReflectAction : public CMagicEffect
{
public:
    using CMagicEffect::CMagicEffect;

    void MakeEffect(SMagicEffectContext& ctx) override;
};
