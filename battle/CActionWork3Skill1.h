#pragma once
// Profession 3, skill 1: a shot at 150 %, then, whatever it did, the caster's attack bounds rise by half for
// two turns.
#include "battle/CAction.h"

class CActionWork3Skill1 : public CAction
{
public:
    CActionWork3Skill1();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
