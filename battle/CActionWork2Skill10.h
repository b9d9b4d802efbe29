#pragma once
// Profession 2, skill 10: execution in four steps; each step whose HP test passes draws its kill chance, and
// a cast on a living target writes exactly one line.
#include "battle/CAction.h"

class CActionWork2Skill10 : public CAction
{
public:
    CActionWork2Skill10();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
