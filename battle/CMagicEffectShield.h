#pragma once
// Absorbs a watched result word up to a capacity, kept in the buff's result flags.
#include "battle/CMagicEffect.h"

class CMagicEffectShield : public CMagicEffect
{
public:
    using CMagicEffect::CMagicEffect;

    void OnBuffAdded(SMagicEffectContext& ctx) override;
    void MakeEffect(SMagicEffectContext& ctx) override;
};
