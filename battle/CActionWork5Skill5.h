#pragma once
// Profession 5, skill 5: a mana shield for two turns: each point of the caster's MP absorbs five points of
// the damage it is about to take, and is spent for it.
#include "battle/CAction.h"

class CActionWork5Skill5 : public CAction
{
public:
    CActionWork5Skill5();

    static void Handler(SMagicEffectContext& ctx);
};
