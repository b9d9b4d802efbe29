#pragma once
// Profession 5, skill 8: raises the first fallen friend with half of its maximum HP.
#include "battle/CAction.h"

class CActionWork5Skill8 : public CAction
{
public:
    CActionWork5Skill8();

    static void Handler(SMagicEffectContext& ctx);
};
