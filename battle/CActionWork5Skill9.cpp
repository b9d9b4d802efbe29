/*
 * Queues eight steps in two groups of four: id 56 blesses the caster and id 123 curses the target
 * with the same amounts negated. Within a group the levels run from 0 to 3, which keeps the steps
 * apart. The first step of each group carries the hit effect and the last one the handler, so each
 * group shows one effect and writes one line.
 */
#include "battle/CActionWork5Skill9.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork5Skill9::CActionWork5Skill9()
    : CAction(56, ACTION_TARGET_ENEMIES, 300, ACTION_USE_TURN)
{
    // The first two steps of a group each shift one fighter attribute, chosen by the argument
    // before the 3000; 3000 / 10000 is 30 %.
    SSubAction step = SkillStep(
        56, 0, 13, SUB_ACTION_TARGET_TURN, 0, 12, 3000, 3, 0, SkillTiming(3), 0x4, 400, 0, nullptr);
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/jiaoyizhufu.csb";
    m_vecSubActions.push_back(step);
    step
        = SkillStep(56, 1, 13, SUB_ACTION_TARGET_TURN, 0, 10, 3000, 3, 0, SkillTiming(3), 0x4, 0, 0, nullptr);
    m_vecSubActions.push_back(step);
    // The last two steps of a group scale amounts when an event fires: 200 becomes 260 here, and
    // 140 under the -3000 of the curse.
    step = SkillStep(
        56, 2, 14, SUB_ACTION_TARGET_EVENT, 0, 0, 1, 3000, 2, SkillTiming(3, 0, 7), 0x4, 0, 0, nullptr);
    m_vecSubActions.push_back(step);
    step = SkillStep(56, 3, 14, SUB_ACTION_TARGET_EVENT, 0, 0, 1, 3000, 2, SkillTiming(3, 0, 9), 0x4, 0, 600,
        &CActionWork5Skill9::Handler);
    m_vecSubActions.push_back(step);
    step = SkillStep(
        123, 0, 13, SUB_ACTION_TARGET_TURN, 1, 12, -3000, 3, 0, SkillTiming(3), 0x8, 400, 0, nullptr);
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/jiaoyizhufu.csb";
    m_vecSubActions.push_back(step);
    step = SkillStep(
        123, 1, 13, SUB_ACTION_TARGET_TURN, 1, 10, -3000, 3, 0, SkillTiming(3), 0x8, 0, 0, nullptr);
    m_vecSubActions.push_back(step);
    step = SkillStep(
        123, 2, 14, SUB_ACTION_TARGET_EVENT, 1, 0, 1, -3000, 2, SkillTiming(3, 0, 7), 0x8, 0, 0, nullptr);
    m_vecSubActions.push_back(step);
    step = SkillStep(123, 3, 14, SUB_ACTION_TARGET_EVENT, 1, 0, 1, -3000, 2, SkillTiming(3, 0, 9), 0x8, 0,
        600, &CActionWork5Skill9::Handler1);
    m_vecSubActions.push_back(step);
}

void CActionWork5Skill9::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_5_9_1", ctx.m_pCaster, ctx.m_pTarget, ctx.m_pTarget);
}

void CActionWork5Skill9::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_5_9_2", ctx.m_pCaster, ctx.m_pTarget, ctx.m_pTarget);
}
