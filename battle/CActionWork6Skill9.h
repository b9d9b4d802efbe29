#pragma once
// Profession 6, skill 9: restores a quarter of the caster's maximum MP, at no cost.
#include "battle/CAction.h"

class CActionWork6Skill9 : public CAction
{
public:
    CActionWork6Skill9();

    static void Handler(SMagicEffectContext& ctx);
};
