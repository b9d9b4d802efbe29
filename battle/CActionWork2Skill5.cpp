/*
 * Strikes one enemy and turns the damage dealt into a shield for the caster. The strike's handler
 * runs the shield step at once, passing its own result on as the amount.
 */
#include "battle/CActionWork2Skill5.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork2Skill5::CActionWork2Skill5()
    : CAction(22, ACTION_TARGET_ENEMIES, 200, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        22, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork2Skill5::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/jianjiFX/0027.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork2Skill5::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_2_5_1");
    // Without damage there is nothing to hold, so no shield is added.
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    // Selection 0 puts this on the caster, without a chance draw. The result goes in as the third
    // parameter, which Handler1 reads back as m_nParam[2]: a strike of 120 gives a shield of 120.
    SkillStep(22, 1, 8, SUB_ACTION_TARGET_EVENT, 0, 0, 1, ctx.m_nResultValue, 0, SkillTiming(1, 0, 8),
        0x10002, 0, 0, &Handler1)
        .Do(follow);
}

void CActionWork2Skill5::Handler1(SMagicEffectContext& ctx)
{
    // Added: the amount it holds; made: what it took of one damage.
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_2_5_2", ctx.m_pCaster, ctx.m_nParam[2]);
    else if (ctx.m_nPhase == EFFECT_PHASE_MADE)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_2_5_3", ctx.m_pCaster, ctx.m_nResultValue);
}
