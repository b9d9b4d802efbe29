/*
 * Gives the caster a reflection buff lasting three turns and logs the moment it is added, using
 * the same numbers as skill 7 of profession 1 under its own id.
 */
#include "battle/CActionWork2Skill2.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork2Skill2::CActionWork2Skill2()
    : CAction(19, ACTION_TARGET_NONE, 100, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(19, 0, 13, SUB_ACTION_TARGET_TURN, 0, 22, 5000, 4, 0, SkillTiming(3), 0x4,
        400, 600, &CActionWork2Skill2::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/jianjiFX/0027.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork2Skill2::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_2_2_1", ctx.m_pCaster, ctx.m_pTarget);
}
