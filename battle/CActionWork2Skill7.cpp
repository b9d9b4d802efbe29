/*
 * Builds a self-buff from six attribute modifiers that share action id 24 and a two-turn life.
 * Four raise values and two lower them. The log handler hangs on the last one, so a cast writes
 * one line rather than six.
 */
#include "battle/CActionWork2Skill7.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork2Skill7::CActionWork2Skill7()
    : CAction(24, ACTION_TARGET_NONE, 250, ACTION_USE_TURN)
{
    // Amounts are in ten-thousandths: 3000 adds 30 %, so an attack bound of 200 becomes 260.
    SSubAction step = SkillStep(
        24, 0, 13, SUB_ACTION_TARGET_TURN, 0, 6, 3000, 3, 0, SkillTiming(2), 0x4, 400, 0, nullptr);
    step.m_strHitFx = "VSxinxi/juesejinengFX/jianjiFX/0027.csb";
    m_vecSubActions.push_back(step);
    // Assigning a whole new step also drops the hit effect, so the animation plays for the first
    // modifier alone.
    step = SkillStep(24, 1, 13, SUB_ACTION_TARGET_TURN, 0, 7, 3000, 3, 0, SkillTiming(2), 0x4, 0, 0, nullptr);
    m_vecSubActions.push_back(step);
    step
        = SkillStep(24, 2, 13, SUB_ACTION_TARGET_TURN, 0, 10, 5000, 3, 0, SkillTiming(2), 0x4, 0, 0, nullptr);
    m_vecSubActions.push_back(step);
    step
        = SkillStep(24, 3, 13, SUB_ACTION_TARGET_TURN, 0, 11, 5000, 3, 0, SkillTiming(2), 0x4, 0, 0, nullptr);
    m_vecSubActions.push_back(step);
    // The two penalties carry 0x8 instead of 0x4, which subjects them to the resistance roll.
    step
        = SkillStep(24, 4, 13, SUB_ACTION_TARGET_TURN, 0, 8, -3000, 3, 0, SkillTiming(2), 0x8, 0, 0, nullptr);
    m_vecSubActions.push_back(step);
    step = SkillStep(24, 5, 13, SUB_ACTION_TARGET_TURN, 0, 12, -5000, 3, 0, SkillTiming(2), 0x8, 0, 600,
        &CActionWork2Skill7::Handler);
    m_vecSubActions.push_back(step);
}

void CActionWork2Skill7::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_2_7_1", ctx.m_pCaster, ctx.m_pTarget, ctx.m_pTarget);
}
