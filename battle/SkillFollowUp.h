#pragma once
// Steps a skill's handler runs at once, inside the effect that called it: they share
// one fresh action context of the effect's battle, caster and target, so one
// debuff-resistance roll per fighter decides all of them.
#include "battle/SActionContext.h"
#include "battle/SMagicEffectContext.h"

inline SActionContext FollowUpContext(const SMagicEffectContext& ctx)
{
    SActionContext action;
    action.m_pBattle = ctx.m_pBattle;
    action.m_pCaster = ctx.m_pCaster;
    action.m_pTarget = ctx.m_pTarget;
    return action;
}

// The even chance of a follow-up: one float draw on the battle's generator, taken
// whenever it is asked for, whatever the steps then do.
bool FollowUpChance(const SMagicEffectContext& ctx);
