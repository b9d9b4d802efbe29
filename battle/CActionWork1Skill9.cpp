/*
 * Strikes all living enemies with one step and may stun those it damages. The stun is decided in
 * the handler, from the result in its context, not once for the whole cast.
 */
#include "battle/CActionWork1Skill9.h"

#include "battle/EFighterState.h"
#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork1Skill9::CActionWork1Skill9()
    : CAction(16, ACTION_TARGET_ENEMIES, 300, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        16, 0, 2, SUB_ACTION_INSTANT, 3, 20000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork1Skill9::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/qishiFX/xianxuebiaoji.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork1Skill9::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_1_9_1");
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    // The chance is drawn here per handled target, so one cast can stun some enemies and spare
    // others.
    if (FollowUpChance(ctx))
        StateStep(16, 1, 1, SPECIAL_STATE_CANNOT_ACT, "fx/buff.csb", &Handler1).Do(follow);
}

void CActionWork1Skill9::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_stun", ctx.m_pTarget);
}
