#pragma once
// Absorbs a watched result word by spending the caster's MP.
#include "battle/CMagicEffect.h"

class CMagicEffectManaShield : public CMagicEffect
{
public:
    using CMagicEffect::CMagicEffect;

    void MakeEffect(SMagicEffectContext& ctx) override;
};
