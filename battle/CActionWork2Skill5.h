#pragma once
// Profession 2, skill 5: a strike at 150 %; the damage it deals becomes a shield on the caster for a turn,
// absorbing that much of the damage the caster is about to take.
#include "battle/CAction.h"

class CActionWork2Skill5 : public CAction
{
public:
    CActionWork2Skill5();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
