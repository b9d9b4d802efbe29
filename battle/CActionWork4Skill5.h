#pragma once
// Profession 4, skill 5: a trance of two turns in which the caster cannot act and every damage it is about
// to take goes whole to the enemy chosen at the cast.
#include "battle/CAction.h"

class CActionWork4Skill5 : public CAction
{
public:
    CActionWork4Skill5();

    static void Handler(SMagicEffectContext& ctx);
};
