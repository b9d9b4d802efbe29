#pragma once
// Profession 1, skill 3: three strikes at 80 % on the target, each with its own rolls.
#include "battle/CAction.h"

class CActionWork1Skill3 : public CAction
{
public:
    CActionWork1Skill3();

    static void Handler(SMagicEffectContext& ctx);
};
