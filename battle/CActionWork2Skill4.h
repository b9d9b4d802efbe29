#pragma once
// Profession 2, skill 4: the caster hides for a turn (enemies do not choose it as their target); when the
// buff ends it strikes one random living enemy at 150 %, which may then bleed.
#include "battle/CAction.h"

class CActionWork2Skill4 : public CAction
{
public:
    CActionWork2Skill4();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
