#pragma once
// Profession 3, skill 3: a shot at 150 %; a damaging hit stuns the target for two turns with an even chance
// and lowers its dodge meanwhile.
#include "battle/CAction.h"

class CActionWork3Skill3 : public CAction
{
public:
    CActionWork3Skill3();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
