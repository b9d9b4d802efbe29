#pragma once
// Profession 5, skill 7: until the end of the caster's next turn its attacks are always critical.
#include "battle/CAction.h"

class CActionWork5Skill7 : public CAction
{
public:
    CActionWork5Skill7();

    static void Handler(SMagicEffectContext& ctx);
};
