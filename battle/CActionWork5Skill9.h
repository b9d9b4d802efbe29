#pragma once
// Profession 5, skill 9: a blessing on the caster and a curse on the target for three turns: dodge and
// critical shift by 30 %, damage dealt by 1.3 against 0.7; the curse is resisted whole or taken whole.
#include "battle/CAction.h"

class CActionWork5Skill9 : public CAction
{
public:
    CActionWork5Skill9();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
};
