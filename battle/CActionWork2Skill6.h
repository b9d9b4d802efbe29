#pragma once
// Profession 2, skill 6: blinds the target for a turn; its attacks miss meanwhile.
#include "battle/CAction.h"

class CActionWork2Skill6 : public CAction
{
public:
    CActionWork2Skill6();

    static void Handler(SMagicEffectContext& ctx);
};
