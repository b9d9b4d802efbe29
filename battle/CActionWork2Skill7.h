#pragma once
// Profession 2, skill 7: a berserk state for two turns: attack, critical and accuracy up, defence and dodge
// down; the two penalties face the caster's own resistance roll.
#include "battle/CAction.h"

class CActionWork2Skill7 : public CAction
{
public:
    CActionWork2Skill7();

    static void Handler(SMagicEffectContext& ctx);
};
