#pragma once
// Profession 1, skill 7: for three turns the caster reflects an extra half of the damage it takes, on the
// current offset of its reflection.
#include "battle/CAction.h"

class CActionWork1Skill7 : public CAction
{
public:
    CActionWork1Skill7();

    static void Handler(SMagicEffectContext& ctx);
};
