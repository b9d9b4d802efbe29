#pragma once
// Profession 1, skill 10: a strike at 300 %; a damaging hit halves the target's defence for two turns with
// an even chance.
#include "battle/CAction.h"

class CActionWork1Skill10 : public CAction
{
public:
    CActionWork1Skill10();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
