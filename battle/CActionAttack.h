#pragma once
// The basic attack every fighter falls back on: one strike at one enemy with the
// attack effect at full strength. Ids 1 (enemies) to 7 (professions 1 to 6) differ
// only in the effect files they show.
#include "battle/CAction.h"

class CActionAttack : public CAction
{
public:
    CActionAttack(unsigned short id, const char* boltFx, const char* hitFx);

    // The attack line of the battle log.
    static void Handler(SMagicEffectContext& ctx);
};
