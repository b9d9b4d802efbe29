#pragma once
// Profession 1, skill 5: a strike at 150 %; a damaging hit makes the target bleed with an even chance, 6 %
// of its current HP at the start of each of its next two turns.
#include "battle/CAction.h"

class CActionWork1Skill5 : public CAction
{
public:
    CActionWork1Skill5();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
