#pragma once
// Profession 5, skill 10: a last prayer, used once when the caster falls: it heals the caster by 60 % of its
// maximum HP, which raises it.
#include "battle/CAction.h"

class CActionWork5Skill10 : public CAction
{
public:
    CActionWork5Skill10();

    static void Handler(SMagicEffectContext& ctx);
};
