#pragma once
// Profession 1, skill 6: a strike at 150 %; a damaging hit lowers the target's defence and dodge for two
// turns, both decided by one resistance roll.
#include "battle/CAction.h"

class CActionWork1Skill6 : public CAction
{
public:
    CActionWork1Skill6();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
