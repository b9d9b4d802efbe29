#pragma once
// Profession 1, skill 8: the next step that selects the caster within three turns uses the buff up; an
// attack step of another fighter is first turned back on its user.
#include "battle/CAction.h"

class CActionWork1Skill8 : public CAction
{
public:
    CActionWork1Skill8();

    static void Handler(SMagicEffectContext& ctx);
};
