#pragma once
// Profession 2, skill 8: confuses the target for a turn: at the start of its next turn it strikes a random
// other living friend at 150 %, or itself at 250 % when it has none.
#include "battle/CAction.h"

class CActionWork2Skill8 : public CAction
{
public:
    CActionWork2Skill8();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
