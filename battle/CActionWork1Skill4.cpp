/*
 * Puts three buffs on the caster in one cast: two raise the attack bounds, the third cuts damage.
 * Only the third has a handler, so the cast is logged once.
 */
#include "battle/CActionWork1Skill4.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

// Charged once, 150 MP, however many strikes land.
CActionWork1Skill4::CActionWork1Skill4()
    : CAction(11, ACTION_TARGET_NONE, 150, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        11, 0, 13, SUB_ACTION_TARGET_TURN, 0, 6, 5000, 3, 0, SkillTiming(2), 0x4, 400, 0, nullptr);
    step.m_strHitFx = "VSxinxi/juesejinengFX/qishiFX/zhenlizhidun.csb";
    m_vecSubActions.push_back(step);
    // Assigning a new step replaces every field, so the hit effect set above stays with the first
    // step alone.
    step = SkillStep(11, 1, 13, SUB_ACTION_TARGET_TURN, 0, 7, 5000, 3, 0, SkillTiming(2), 0x4, 0, 0, nullptr);
    m_vecSubActions.push_back(step);
    // -5000 takes half off: a damage of 80 becomes 40.
    step = SkillStep(11, 2, 14, SUB_ACTION_TARGET_EVENT, 0, 0, 1, -5000, 2, SkillTiming(2, 0, 8, 0), 0x4, 0,
        600, &CActionWork1Skill4::Handler);
    m_vecSubActions.push_back(step);
}

void CActionWork1Skill4::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_1_4_1", ctx.m_pCaster, ctx.m_pTarget);
}
