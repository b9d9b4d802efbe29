#pragma once
// Profession 2, skill 2: for three turns the caster reflects an extra half of the damage it takes, on the
// current offset of its reflection.
#include "battle/CAction.h"

class CActionWork2Skill2 : public CAction
{
public:
    CActionWork2Skill2();

    static void Handler(SMagicEffectContext& ctx);
};
