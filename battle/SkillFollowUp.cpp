#include "battle/SkillFollowUp.h"

#include "battle/CBattle.h"

bool FollowUpChance(const SMagicEffectContext& ctx)
{
    if (!ctx.m_pBattle)
        return false;
    // Below 0.5 is exactly a 15-bit output below 16384.
    return ctx.m_pBattle->GetRand().Rand<float>(0.f, 1.f) < 0.5f;
}
