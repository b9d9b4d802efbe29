#pragma once
// Profession 1, skill 9: a strike at 200 % on every living enemy; each damaged enemy is stunned for a turn
// with an even chance.
#include "battle/CAction.h"

class CActionWork1Skill9 : public CAction
{
public:
    CActionWork1Skill9();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
