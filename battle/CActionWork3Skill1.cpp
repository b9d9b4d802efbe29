/*
 * Fires a shot at an enemy and then strengthens the shooter. The three steps stand side by side in
 * the list, so the two attack modifiers do not depend on the result of the shot, unlike follow-ups
 * started from a handler.
 */
#include "battle/CActionWork3Skill1.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork3Skill1::CActionWork3Skill1()
    : CAction(28, ACTION_TARGET_ENEMIES, 100, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        28, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork3Skill1::Handler);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/lieshou/lieshoutexiao.csb";
    m_vecSubActions.push_back(step);
    // The fifth argument turns from 1 to 0, moving the effect from the chosen enemy to the caster.
    // An attack bound of 100 becomes 150.
    step = SkillStep(28, 1, 13, SUB_ACTION_TARGET_TURN, 0, 6, 5000, 3, 0, SkillTiming(2), 0x4, 0, 0, nullptr);
    step.m_strHitFx = "VSxinxi/juesejinengFX/lieshouFX/tongyong.csb";
    m_vecSubActions.push_back(step);
    step = SkillStep(28, 2, 13, SUB_ACTION_TARGET_TURN, 0, 7, 5000, 3, 0, SkillTiming(2), 0x4, 0, 0,
        &CActionWork3Skill1::Handler1);
    m_vecSubActions.push_back(step);
}

void CActionWork3Skill1::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_3_1_1");
}

void CActionWork3Skill1::Handler1(SMagicEffectContext& ctx)
{
    // The target here is the caster itself, as the modifier sits on it.
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_3_1_2", ctx.m_pTarget);
}
