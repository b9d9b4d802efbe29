#pragma once
// Profession 6, skill 8: a strike at 150 % on every living enemy; each damaged enemy is silenced for a turn
// with an even chance, and a frozen one takes an extra strike at 50 % besides.
#include "battle/CAction.h"

class CActionWork6Skill8 : public CAction
{
public:
    CActionWork6Skill8();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
    static void Handler2(SMagicEffectContext& ctx);
};
