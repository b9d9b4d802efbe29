#pragma once
// Profession 5, skill 1: a strike at 200 % on the target.
#include "battle/CAction.h"

class CActionWork5Skill1 : public CAction
{
public:
    CActionWork5Skill1();

    static void Handler(SMagicEffectContext& ctx);
};
