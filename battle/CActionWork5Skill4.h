#pragma once
// Profession 5, skill 4: a strike at 100 % whose damage heals the caster through an extra full life leech.
#include "battle/CAction.h"

class CActionWork5Skill4 : public CAction
{
public:
    CActionWork5Skill4();

    static void Handler(SMagicEffectContext& ctx);
};
