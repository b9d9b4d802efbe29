#pragma once
// Stores up a share of a watched result word in its own result value; the skill's
// handler turns the total into damage when the mark ends.
#include "battle/CMagicEffect.h"

class CMagicEffectBomb : public CMagicEffect
{
public:
    using CMagicEffect::CMagicEffect;

    void OnBuffAdded(SMagicEffectContext& ctx) override;
    void MakeEffect(SMagicEffectContext& ctx) override;
};
