#pragma once
// Profession 3, skill 2: a shot at 200 % on the target.
#include "battle/CAction.h"

class CActionWork3Skill2 : public CAction
{
public:
    CActionWork3Skill2();

    static void Handler(SMagicEffectContext& ctx);
};
