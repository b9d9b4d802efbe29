/*
 * Shoots an enemy and chains two further effects from the shot's handler. A damaging hit applies
 * the pin without any chance draw, then draws for a stun. Both run at once through one shared
 * context, and each has its own handler for its line.
 */
#include "battle/CActionWork3Skill9.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork3Skill9::CActionWork3Skill9()
    : CAction(36, ACTION_TARGET_ENEMIES, 300, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        36, 0, 2, SUB_ACTION_INSTANT, 1, 20000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork3Skill9::Handler);
    step.m_strCastFx = "VSxinxi/juesejinengFX/lieshouFX/0050.csb";
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/lieshou/lieshoutexiao.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork3Skill9::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_3_9_1");
    // With no damage there is neither pin nor draw.
    if (ctx.m_nResultValue <= 0)
        return;
    // The pin runs before the draw; its resistance roll decides the stun as well.
    SActionContext follow = FollowUpContext(ctx);
    // The pin lasts three turns: the second SkillTiming argument stops the target from acting, and
    // -5000 halves its dodge.
    SkillStep(
        36, 1, 13, SUB_ACTION_TARGET_TURN, 1, 12, -5000, 2, 0, SkillTiming(3, 1), 0x10008, 0, 0, &Handler1)
        .Do(follow);
    // The stun lasts one turn against the pin's three, and runs under id 103, apart from the pin's
    // 36. A failed draw leaves the pin in place.
    if (FollowUpChance(ctx))
        SkillStep(
            103, 1, 1, SUB_ACTION_TARGET_TURN, 1, 0, 0, 0, 0, SkillTiming(1, 1), 0x10008, 0, 0, &Handler2)
            .Do(follow);
}

void CActionWork3Skill9::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_3_9_2", ctx.m_pTarget);
}

void CActionWork3Skill9::Handler2(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_stun", ctx.m_pTarget);
}
