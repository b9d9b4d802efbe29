#pragma once
// Profession 6, skill 3: a frost on the target for three turns that strikes at the start of each of its
// turns, at 80 %, 100 % and 120 %, without attack flags.
#include "battle/CAction.h"

class CActionWork6Skill3 : public CAction
{
public:
    CActionWork6Skill3();

    static void Handler(SMagicEffectContext& ctx);
};
