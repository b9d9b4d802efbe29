#pragma once
// Profession 4, skill 3: a strike at 150 %; a damaging hit silences the target for two turns with an even
// chance (it may use only its attack skill).
#include "battle/CAction.h"

class CActionWork4Skill3 : public CAction
{
public:
    CActionWork4Skill3();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
