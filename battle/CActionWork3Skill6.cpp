/*
 * Gives the caster a one-turn effect that forces critical hits and raises their damage, and logs
 * it when added.
 */
#include "battle/CActionWork3Skill6.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork3Skill6::CActionWork3Skill6()
    : CAction(33, ACTION_TARGET_NONE, 200, ACTION_USE_TURN)
{
    // A single step holds both halves: the 7 in SkillTiming forces the critical, and 5000 adds 50
    // % to the bonus.
    SSubAction step = SkillStep(33, 0, 13, SUB_ACTION_TARGET_TURN, 0, 16, 5000, 2, 0, SkillTiming(1, 7), 0x4,
        400, 600, &CActionWork3Skill6::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/lieshouFX/tongyong.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork3Skill6::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_3_6_1", ctx.m_pCaster, ctx.m_pTarget);
}
