#pragma once
// Profession 3, skill 7: removes one buff from every living fighter, the caster included: a harmful one from
// its own camp, a beneficial one from the other.
#include "battle/CAction.h"

class CActionWork3Skill7 : public CAction
{
public:
    CActionWork3Skill7();

    static void Handler(SMagicEffectContext& ctx);
};
