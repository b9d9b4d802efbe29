#pragma once
// Profession 1, skill 2: a bleeding mark; each time its bearer is hit by an effect that asks for it, the
// mark strikes the bearer at 150 % without attack flags, so it never sets itself off.
#include "battle/CAction.h"

class CActionWork1Skill2 : public CAction
{
public:
    CActionWork1Skill2();

    static void Handler(SMagicEffectContext& ctx);
};
