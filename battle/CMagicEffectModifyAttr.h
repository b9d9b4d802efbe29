#pragma once
// Changes one attribute of the target while its buff lasts.
#include "battle/CMagicEffect.h"

class CMagicEffectModifyAttr : public CMagicEffect
{
public:
    using CMagicEffect::CMagicEffect;

    void OnBuffAdded(SMagicEffectContext& ctx) override;
    void OnBuffRemoved(SMagicEffectContext& ctx) override;
};
