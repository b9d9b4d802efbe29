#pragma once
// Profession 4, skill 9: an evasion stance for three turns: each attack about to damage the caster is, with
// an even chance, made a dodge and answered with a strike at 150 %.
#include "battle/CAction.h"

class CActionWork4Skill9 : public CAction
{
public:
    CActionWork4Skill9();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
