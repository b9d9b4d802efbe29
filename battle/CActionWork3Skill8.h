#pragma once
// Profession 3, skill 8: for a turn attacks with a hit roll always miss the caster; no buff removal takes
// it.
#include "battle/CAction.h"

class CActionWork3Skill8 : public CAction
{
public:
    CActionWork3Skill8();

    static void Handler(SMagicEffectContext& ctx);
};
