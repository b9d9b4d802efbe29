#pragma once
// Profession 3, skill 10: a volley at 250 % on every living enemy.
#include "battle/CAction.h"

class CActionWork3Skill10 : public CAction
{
public:
    CActionWork3Skill10();

    static void Handler(SMagicEffectContext& ctx);
};
