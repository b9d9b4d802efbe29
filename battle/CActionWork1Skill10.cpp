/*
 * Strikes once and may then weaken the target's defence. Only the strike is in the action's list;
 * its handler builds the second step on the spot and runs it at once, so the weakening depends on
 * the strike's result.
 */
#include "battle/CActionWork1Skill10.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork1Skill10::CActionWork1Skill10()
    : CAction(17, ACTION_TARGET_ENEMIES, 300, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        17, 0, 2, SUB_ACTION_INSTANT, 1, 30000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork1Skill10::Handler);
    step.m_strBoltFx = "VSxinxi/juesejinengFX/qishiFX/shiyanzhiji.csb";
    step.m_strHitFx = "VSxinxi/FX/jueseFX/qishi/qishitexiao.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork1Skill10::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_1_10_1");
    // A strike without damage is still logged above, but draws no chance and adds no debuff.
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    if (FollowUpChance(ctx))
        SkillStep(
            17, 1, 13, SUB_ACTION_TARGET_TURN, 1, 8, -5000, 3, 0, SkillTiming(2), 0x10008, 0, 0, &Handler1)
            .Do(follow);
}

void CActionWork1Skill10::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_1_10_2", ctx.m_pTarget);
}
