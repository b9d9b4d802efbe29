#pragma once
// Profession 4, skill 8: a strike at 150 % on every living enemy; each damaged enemy is stunned for a turn
// with an even chance.
#include "battle/CAction.h"

class CActionWork4Skill8 : public CAction
{
public:
    CActionWork4Skill8();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
