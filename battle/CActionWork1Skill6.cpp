/*
 * Strikes once and, on damage, runs two debuff steps from the handler. No even-chance draw stands
 * before them, unlike in skills 5, 9 and 10 of this profession.
 */
#include "battle/CActionWork1Skill6.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork1Skill6::CActionWork1Skill6()
    : CAction(13, ACTION_TARGET_ENEMIES, 200, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        13, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork1Skill6::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/qishiFX/zhongjizhizhu.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork1Skill6::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_1_6_1");
    if (ctx.m_nResultValue <= 0)
        return;
    // Both steps below are given this same context.
    SActionContext follow = FollowUpContext(ctx);
    // -3000 lowers defence by 30 %: 200 counts as 140.
    SkillStep(13, 1, 13, SUB_ACTION_TARGET_TURN, 1, 8, -3000, 3, 0, SkillTiming(2), 0x10008, 0, 0, &Handler1)
        .Do(follow);
    // The dodge step has no handler, so the defence step's line is the only one logged for the
    // pair.
    SkillStep(13, 2, 13, SUB_ACTION_TARGET_TURN, 1, 12, -8000, 3, 0, SkillTiming(2), 0x10008, 0, 0, nullptr)
        .Do(follow);
}

void CActionWork1Skill6::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_1_6_2", ctx.m_pTarget);
}
