#pragma once
// Profession 6, skill 7: a strike at 200 %; a damaging hit on a frozen target stuns it for a turn with an
// even chance.
#include "battle/CAction.h"

class CActionWork6Skill7 : public CAction
{
public:
    CActionWork6Skill7();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
