#pragma once
// Profession 3, skill 4: makes the caster's next action a certain double cast (the double-cast roll is still
// drawn).
#include "battle/CAction.h"

class CActionWork3Skill4 : public CAction
{
public:
    CActionWork3Skill4();

    static void Handler(SMagicEffectContext& ctx);
};
