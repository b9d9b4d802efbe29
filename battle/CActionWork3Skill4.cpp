/*
 * Gives the caster a one-turn modifier that makes its double cast certain, and logs it when added.
 */
#include "battle/CActionWork3Skill4.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork3Skill4::CActionWork3Skill4()
    : CAction(31, ACTION_TARGET_NONE, 150, ACTION_USE_TURN)
{
    // 10000 in ten-thousandths is a full 100 %, which the double-cast roll cannot miss.
    SSubAction step = SkillStep(31, 0, 13, SUB_ACTION_TARGET_TURN, 0, 19, 10000, 2, 0, SkillTiming(1), 0x4,
        400, 600, &CActionWork3Skill4::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/lieshouFX/tongyong.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork3Skill4::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_3_4_1", ctx.m_pCaster, ctx.m_pTarget);
}
