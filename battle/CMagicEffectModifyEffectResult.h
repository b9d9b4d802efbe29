#pragma once
// Sets, raises or scales a watched result word.
#include "battle/CMagicEffect.h"

class CMagicEffectModifyEffectResult : public CMagicEffect
{
public:
    using CMagicEffect::CMagicEffect;

    void MakeEffect(SMagicEffectContext& ctx) override;
};
