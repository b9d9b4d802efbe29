/*
 * Queues one buff on the caster and logs its start; the later phases pass through Handler without
 * a line.
 */
#include "battle/CActionWork5Skill7.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork5Skill7::CActionWork5Skill7()
    : CAction(54, ACTION_TARGET_NONE, 250, ACTION_USE_TURN)
{
    // The strength arguments are all 0, as the buff scales no amount; its length comes from
    // SkillTiming.
    SSubAction step = SkillStep(54, 0, 1, SUB_ACTION_TARGET_TURN, 0, 0, 0, 0, 0, SkillTiming(1, 7), 0x4, 400,
        600, &CActionWork5Skill7::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/kuangrechongbai.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork5Skill7::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_5_7_1", ctx.m_pCaster, ctx.m_pTarget);
}
