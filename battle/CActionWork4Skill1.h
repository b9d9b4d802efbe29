#pragma once
// Profession 4, skill 1: a strike at 150 %; a damaging hit makes the target bleed with an even chance, 4 %
// of its current HP at the start of each of its next two turns.
#include "battle/CAction.h"

class CActionWork4Skill1 : public CAction
{
public:
    CActionWork4Skill1();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
