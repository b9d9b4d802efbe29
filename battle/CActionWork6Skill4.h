#pragma once
// Profession 6, skill 4: an ice armour on the caster: each attack that damages the caster and fires the
// after-damage events is answered by a strike at 100 % on the attacker.
#include "battle/CAction.h"

class CActionWork6Skill4 : public CAction
{
public:
    CActionWork6Skill4();

    static void Handler(SMagicEffectContext& ctx);
};
