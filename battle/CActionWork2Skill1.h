#pragma once
// Profession 2, skill 1: a strike at 200 % on the target.
#include "battle/CAction.h"

class CActionWork2Skill1 : public CAction
{
public:
    CActionWork2Skill1();

    static void Handler(SMagicEffectContext& ctx);
};
