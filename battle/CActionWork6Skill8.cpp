/*
 * Queues an instant strike on all enemies, after which Handler runs up to two follow-ups on each
 * damaged one: a silence on a draw and an extra strike on a frozen target. Handler1 logs the
 * silence and Handler2 the extra strike.
 */
#include "battle/CActionWork6Skill8.h"

#include "battle/CActionWork6Skill1.h"
#include "battle/CCharacter.h"
#include "battle/EFighterState.h"
#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

namespace {

SSubAction SilenceStep()
{
    return StateStep(65, 1, 1, SPECIAL_STATE_ATTACK_SKILL_ONLY, "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb",
        &CActionWork6Skill8::Handler1);
}

} // namespace

CActionWork6Skill8::CActionWork6Skill8()
    : CAction(65, ACTION_TARGET_NONE, 250, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        65, 0, 2, SUB_ACTION_INSTANT, 3, 15000, 0, 0, -1, 0, 0x1, 200, 300, &CActionWork6Skill8::Handler);
    step.m_strBigFx = "VSxinxi/juesejinengFX/nvwuFX/bingcimiwu.csb";
    step.m_strHitFx = "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork6Skill8::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_6_8_1");
    if (ctx.m_nResultValue <= 0)
        return;
    // Both follow-ups share this context, so they act on the same target.
    SActionContext follow = FollowUpContext(ctx);
    if (FollowUpChance(ctx))
        SilenceStep().Do(follow);
    // This test does not depend on the draw: a frozen enemy that escapes the silence still takes
    // the extra strike, and one that is silenced can take both. Handler2 only logs, so the strike
    // starts no further follow-ups.
    if (ctx.m_pTarget
        && ctx.m_pTarget->HasBuff(CActionWork6Skill1::FREEZE_BUFF_ID, CActionWork6Skill1::FREEZE_BUFF_LEVEL))
        FrozenTargetStrike(65, 2, &CActionWork6Skill8::Handler2).Do(follow);
}

void CActionWork6Skill8::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_silence", ctx.m_pTarget);
}

void CActionWork6Skill8::Handler2(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_freeze_extra_damage");
}
