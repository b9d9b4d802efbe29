#pragma once
// Profession 6, skill 10: a charm that makes a double cast certain; it reacts when the caster uses a skill,
// first in the turn it is cast, and goes after its second reaction, so exactly one later skill use is cast
// twice.
#include "battle/CAction.h"

class CActionWork6Skill10 : public CAction
{
public:
    CActionWork6Skill10();

    static void Handler(SMagicEffectContext& ctx);
};
