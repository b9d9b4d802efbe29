/*
 * Queues a buff that watches attacks on its holder and, on a won draw, turns the attack aside and
 * strikes back. Handler announces the buff when it is added; on each later reaction it edits the
 * watched attack in place and runs CounterStep on the attacker, and Handler1 logs what that strike
 * did.
 */
#include "battle/CActionWork4Skill9.h"

#include "battle/CCharacter.h"
#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

namespace {

SSubAction CounterStep()
{
    SSubAction step = SkillStep(
        46, 1, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, 0, 0, 0x10001, 400, 600, &CActionWork4Skill9::Handler1);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/meimo/meimotexiao.csb";
    return step;
}

} // namespace

CActionWork4Skill9::CActionWork4Skill9()
    : CAction(46, ACTION_TARGET_NONE, 300, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(46, 0, 1, SUB_ACTION_TARGET_EVENT, 0, 0, 0, 0, 0, SkillTiming(3, 0, 6), 0x4,
        400, 600, &CActionWork4Skill9::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/meimoFX/youhuozhiwen.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork4Skill9::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED) {
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_4_9_1", ctx.m_pCaster, ctx.m_pTarget);
        return;
    }
    SMagicEffectContext* attack = ctx.GetWatchedEffect();
    if (ctx.m_nPhase != EFFECT_PHASE_MADE || !attack)
        return;
    if (!FollowUpChance(ctx))
        return;
    // Both writes go to the watched attack and not to ctx: the flag marks it as dodged and the
    // zeroed value leaves no damage to deal.
    attack->m_nResultFlags |= ATTACK_FLAG_HIT_TEST;
    attack->m_nResultValue = 0;
    SActionContext follow = FollowUpContext(ctx);
    // The strike must go to whoever attacked, so the target set by FollowUpContext is replaced
    // before the step runs.
    follow.m_pTarget = attack->m_pCaster;
    CounterStep().Do(follow);
}

void CActionWork4Skill9::Handler1(SMagicEffectContext& ctx)
{
    WriteSkillLine(ctx.m_pBattle, "battle_info_skill_4_9_2", ctx.m_pTarget, ctx.m_nResultValue);
}
