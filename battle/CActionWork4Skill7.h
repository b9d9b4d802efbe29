#pragma once
// Profession 4, skill 7: until the end of the caster's next turn it reflects a further 150 % of the damage
// of every attack that allows reflection.
#include "battle/CAction.h"

class CActionWork4Skill7 : public CAction
{
public:
    CActionWork4Skill7();

    static void Handler(SMagicEffectContext& ctx);
};
