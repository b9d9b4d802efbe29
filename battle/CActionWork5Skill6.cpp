/*
 * Queues two buffs under id 53, levels 0 and 1, that react to different events. Only the second
 * has a handler, so the pair is announced once.
 */
#include "battle/CActionWork5Skill6.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork5Skill6::CActionWork5Skill6()
    : CAction(53, ACTION_TARGET_NONE, 200, ACTION_USE_TURN)
{
    // 5000 is added on top of the full amount: 200 becomes 300.
    SSubAction step = SkillStep(
        53, 0, 14, SUB_ACTION_TARGET_EVENT, 0, 0, 1, 5000, 2, SkillTiming(2, 0, 7), 0x4, 400, 0, nullptr);
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/kuangrechongbai.csb";
    m_vecSubActions.push_back(step);
    // The whole step is replaced, so the hit effect set above is not played twice.
    step = SkillStep(53, 1, 14, SUB_ACTION_TARGET_EVENT, 0, 0, 2, 5000, 2, SkillTiming(2, 0, 9), 0x4, 0, 600,
        &CActionWork5Skill6::Handler);
    m_vecSubActions.push_back(step);
}

void CActionWork5Skill6::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_5_6_1", ctx.m_pCaster, ctx.m_pTarget, ctx.m_pTarget);
}
