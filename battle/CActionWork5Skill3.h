#pragma once
// Profession 5, skill 3: a strike at 150 %; a damaging hit stuns the target for two turns with an even
// chance.
#include "battle/CAction.h"

class CActionWork5Skill3 : public CAction
{
public:
    CActionWork5Skill3();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
