#pragma once
// Profession 3, skill 5: for a turn the caster's attacks always hit, and every attack of it that does damage
// lowers the victim's defence, dodge and accuracy for three turns.
#include "battle/CAction.h"

class CActionWork3Skill5 : public CAction
{
public:
    CActionWork3Skill5();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
    static void Handler2(SMagicEffectContext& ctx);
};
