#pragma once
// Profession 3, skill 6: for a turn every attack of the caster is critical, with half again of critical
// damage bonus.
#include "battle/CAction.h"

class CActionWork3Skill6 : public CAction
{
public:
    CActionWork3Skill6();

    static void Handler(SMagicEffectContext& ctx);
};
