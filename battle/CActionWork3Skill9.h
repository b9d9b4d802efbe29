#pragma once
// Profession 3, skill 9: a shot at 200 %; a damaging hit pins the target for three turns (it cannot act, and
// its dodge falls), and with an even chance stuns it besides.
#include "battle/CAction.h"

class CActionWork3Skill9 : public CAction
{
public:
    CActionWork3Skill9();

    static void Handler(SMagicEffectContext& ctx);
    static void Handler1(SMagicEffectContext& ctx);
    static void Handler2(SMagicEffectContext& ctx);
};
