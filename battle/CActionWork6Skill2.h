#pragma once
// Profession 6, skill 2: a strike at 150 %; on a frozen target a damaging hit is followed by an extra strike
// at 50 %.
#include "battle/CAction.h"

class CActionWork6Skill2 : public CAction
{
public:
    CActionWork6Skill2();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
