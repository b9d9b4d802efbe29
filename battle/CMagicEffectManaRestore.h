#pragma once
// Restores a share of the target's maximum MP.
#include "battle/CMagicEffect.h"

class CMagicEffectManaRestore : public CMagicEffect
{
public:
    using CMagicEffect::CMagicEffect;

    void MakeEffect(SMagicEffectContext& ctx) override;
};
