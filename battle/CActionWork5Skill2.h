#pragma once
// Profession 5, skill 2: the caster heals itself by 15 % of its maximum HP.
#include "battle/CAction.h"

class CActionWork5Skill2 : public CAction
{
public:
    CActionWork5Skill2();

    static void Handler(SMagicEffectContext& ctx);
};
