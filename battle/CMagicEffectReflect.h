#pragma once
// Sends a share of a watched result word back as damage to its own target and
// scales what remains.
#include "battle/CMagicEffect.h"

class CMagicEffectReflect : public CMagicEffect
{
public:
    using CMagicEffect::CMagicEffect;

    void MakeEffect(SMagicEffectContext& ctx) override;
};
