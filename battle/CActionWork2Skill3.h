#pragma once
// Profession 2, skill 3: a strike at 150 %; a damaging hit poisons the target with an even chance, 4 % of
// its current HP at the start of each of its next two turns.
#include "battle/CAction.h"

class CActionWork2Skill3 : public CAction
{
public:
    CActionWork2Skill3();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
