#pragma once
// Profession 4, skill 2: the next damage the caster deals within three turns, by any means, is raised by
// half; then the buff is gone.
#include "battle/CAction.h"

class CActionWork4Skill2 : public CAction
{
public:
    CActionWork4Skill2();

    static void Handler(SMagicEffectContext& ctx);
};
