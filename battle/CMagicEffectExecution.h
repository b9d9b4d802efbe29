#pragma once
// Kills, with a chance, a target whose HP has fallen to a share of its maximum.
#include "battle/CMagicEffect.h"

class CMagicEffectExecution : public CMagicEffect
{
public:
    using CMagicEffect::CMagicEffect;

    void MakeEffect(SMagicEffectContext& ctx) override;
};
