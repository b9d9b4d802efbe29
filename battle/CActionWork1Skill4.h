#pragma once
// Profession 1, skill 4: for two turns the caster's attack bounds rise by half and every damage it is about
// to take is halved.
#include "battle/CAction.h"

class CActionWork1Skill4 : public CAction
{
public:
    CActionWork1Skill4();

    static void Handler(SMagicEffectContext& ctx);
};
