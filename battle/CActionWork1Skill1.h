#pragma once
// Profession 1, skill 1: one strike at full strength on every living enemy.
#include "battle/CAction.h"

class CActionWork1Skill1 : public CAction
{
public:
    CActionWork1Skill1();

    static void Handler(SMagicEffectContext& ctx);
};
