#pragma once
// Profession 6, skill 6: a strike at 100 % on every living enemy; each damaged enemy is frozen or, on the
// other half of the draw, stunned for a turn.
#include "battle/CAction.h"

class CActionWork6Skill6 : public CAction
{
public:
    CActionWork6Skill6();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
