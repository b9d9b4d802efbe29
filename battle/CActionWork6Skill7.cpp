/*
 * Queues an instant strike; Handler then tries a stun on a target that is already frozen. The
 * freeze has to come from skill 1 or 6, as nothing here lays it.
 */
#include "battle/CActionWork6Skill7.h"

#include "battle/CActionWork6Skill1.h"
#include "battle/CCharacter.h"
#include "battle/EFighterState.h"
#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

namespace {

// Level 1 of id 64 is the stun, level 0 the strike; it lasts one turn.
SSubAction StunStep()
{
    return StateStep(64, 1, 1, SPECIAL_STATE_CANNOT_ACT, "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb",
        &CActionWork6Skill7::Handler1);
}

} // namespace

CActionWork6Skill7::CActionWork6Skill7()
    : CAction(64, ACTION_TARGET_ENEMIES, 250, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        64, 0, 2, SUB_ACTION_INSTANT, 1, 20000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork6Skill7::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/nvwuFX/hailiuchongji.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork6Skill7::Handler(SMagicEffectContext& ctx)
{
    // The strike is logged before any follow-up, so the stun line comes after it. The checks run
    // from damage to null target to freeze, and the chance is drawn only when all of them pass.
    WriteSkillAttackLine(ctx, "battle_info_skill_6_7_1");
    if (ctx.m_nResultValue <= 0 || !ctx.m_pTarget
        || !ctx.m_pTarget->HasBuff(CActionWork6Skill1::FREEZE_BUFF_ID, CActionWork6Skill1::FREEZE_BUFF_LEVEL))
        return;
    SActionContext follow = FollowUpContext(ctx);
    if (FollowUpChance(ctx))
        StunStep().Do(follow);
}

void CActionWork6Skill7::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_stun", ctx.m_pTarget);
}
