/*
 * Gives the caster two effects for a turn: a state that makes its attacks hit, and a listener that
 * fires when one of them does damage. Each firing runs Handler1, which puts three penalties on the
 * victim, and Handler2 logs the last of them. The victim's penalties run for their own three
 * turns, so they can outlast the caster's effects.
 */
#include "battle/CActionWork3Skill5.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork3Skill5::CActionWork3Skill5()
    : CAction(32, ACTION_TARGET_NONE, 200, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(32, 0, 1, SUB_ACTION_TARGET_TURN, 0, 0, 0, 0, 0, SkillTiming(1, 4), 0x4, 400,
        600, &CActionWork3Skill5::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/lieshouFX/tongyong.csb";
    m_vecSubActions.push_back(step);
    // A caster event rather than a turn effect: the third SkillTiming argument, 3, names the event
    // that sets it off.
    step = SkillStep(32, 1, 1, SUB_ACTION_CASTER_EVENT, 8, 0, 0, 0, 0, SkillTiming(1, 0, 3), 0x4, 0, 0,
        &CActionWork3Skill5::Handler1);
    m_vecSubActions.push_back(step);
}

void CActionWork3Skill5::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_3_5_1", ctx.m_pCaster, ctx.m_pTarget);
}

void CActionWork3Skill5::Handler1(SMagicEffectContext& ctx)
{
    // The listener also reports being added; penalties must wait for an actual firing.
    if (ctx.m_nPhase != EFFECT_PHASE_MADE)
        return;
    // A fresh context per firing: every damaging hit draws its own resistance roll.
    SActionContext follow = FollowUpContext(ctx);
    // The three steps share one context and so one resistance roll. Each takes 30 %, so a defence
    // of 100 becomes 70. They run under id 99, not this action's 32.
    SkillStep(99, 2, 13, SUB_ACTION_TARGET_TURN, 1, 8, -3000, 3, 0, SkillTiming(3), 0x10008, 0, 0, nullptr)
        .Do(follow);
    SkillStep(99, 3, 13, SUB_ACTION_TARGET_TURN, 1, 12, -3000, 3, 0, SkillTiming(3), 0x10008, 0, 0, nullptr)
        .Do(follow);
    SkillStep(99, 4, 13, SUB_ACTION_TARGET_TURN, 1, 11, -3000, 3, 0, SkillTiming(3), 0x10008, 0, 0, &Handler2)
        .Do(follow);
}

void CActionWork3Skill5::Handler2(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_3_5_2", ctx.m_pTarget);
}
