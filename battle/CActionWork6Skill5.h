#pragma once
// Profession 6, skill 5: for two turns every damage the caster deals is doubled.
#include "battle/CAction.h"

class CActionWork6Skill5 : public CAction
{
public:
    CActionWork6Skill5();

    static void Handler(SMagicEffectContext& ctx);
};
