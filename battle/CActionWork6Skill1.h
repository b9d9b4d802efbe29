#pragma once
// Profession 6, skill 1: a strike at 150 %; a damaging hit freezes the target with an even chance, 4 % of
// its current HP at the start of each of its next three turns. Skill 6 freezes with the same buff.
#include "battle/CAction.h"

class CActionWork6Skill1 : public CAction
{
public:
    CActionWork6Skill1();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
    // The freeze, buff 58 level 1, which skills 2, 7 and 8 look for.
    static SSubAction FreezeStep();
    static constexpr unsigned short FREEZE_BUFF_ID = 58;
    static constexpr unsigned short FREEZE_BUFF_LEVEL = 1;
};
