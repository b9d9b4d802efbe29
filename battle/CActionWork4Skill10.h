#pragma once
// Profession 4, skill 10: a strike at 200 %; a damaging hit halves both defences of the target for three
// turns, decided by one resistance roll.
#include "battle/CAction.h"

class CActionWork4Skill10 : public CAction
{
public:
    CActionWork4Skill10();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
