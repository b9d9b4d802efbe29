#pragma once
// Profession 5, skill 6: for two turns everything the caster deals, and everything it heals, is raised by
// half.
#include "battle/CAction.h"

class CActionWork5Skill6 : public CAction
{
public:
    CActionWork5Skill6();

    static void Handler(SMagicEffectContext& ctx);
};
