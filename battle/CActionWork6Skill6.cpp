/*
 * Queues an instant strike on all enemies and gives each damaged one a second effect chosen by a
 * single draw. The freeze is borrowed from skill 1, so skills that look for a frozen target accept
 * it too, and skill 1 logs it; the stun is built here and logged by Handler1.
 */
#include "battle/CActionWork6Skill6.h"

#include "battle/CActionWork6Skill1.h"
#include "battle/EFighterState.h"
#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

namespace {

SSubAction StunStep()
{
    return StateStep(63, 1, 1, SPECIAL_STATE_CANNOT_ACT, "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb",
        &CActionWork6Skill6::Handler1);
}

} // namespace

CActionWork6Skill6::CActionWork6Skill6()
    : CAction(63, ACTION_TARGET_NONE, 200, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        63, 0, 2, SUB_ACTION_INSTANT, 3, 10000, 0, 0, -1, 0, 0x1, 200, 300, &CActionWork6Skill6::Handler);
    step.m_strBigFx = "VSxinxi/juesejinengFX/nvwuFX/jueduilingdu.csb";
    step.m_strHitFx = "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork6Skill6::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_6_6_1");
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    // One draw picks between the two, so a damaged enemy is given either the freeze or the stun,
    // never both by one hit.
    if (FollowUpChance(ctx))
        CActionWork6Skill1::FreezeStep().Do(follow);
    else
        StunStep().Do(follow);
}

void CActionWork6Skill6::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_stun", ctx.m_pTarget);
}
