#pragma once
// Profession 2, skill 9: a weakening mark on an enemy for three turns: its attack bounds rise, but its
// defence is halved; only the defence penalty faces the resistance roll.
#include "battle/CAction.h"

class CActionWork2Skill9 : public CAction
{
public:
    CActionWork2Skill9();

    static void Handler(SMagicEffectContext& ctx);
};
