#pragma once
// Profession 4, skill 6: a mark for three turns that stores half of every damage its bearer is about to
// take; when it ends the bearer takes half of the store as a fixed hit.
#include "battle/CAction.h"

class CActionWork4Skill6 : public CAction
{
public:
    CActionWork4Skill6();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
