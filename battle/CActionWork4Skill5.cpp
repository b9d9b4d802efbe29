/*
 * Ties the caster to a chosen enemy so that damage meant for the caster lands there, logging both
 * the start and each diversion.
 */
#include "battle/CActionWork4Skill5.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork4Skill5::CActionWork4Skill5()
    : CAction(42, ACTION_TARGET_ENEMIES, 200, ACTION_USE_TURN)
{
    // The 1 in SkillTiming stops the caster from acting and the 8 reacts to damage about to be
    // taken. 10000 diverts 100 % of it.
    SSubAction step = SkillStep(42, 0, 10, SUB_ACTION_CASTER_EVENT, 1, 0, 1, 10000, 0, SkillTiming(2, 1, 8),
        0x4, 400, 600, &CActionWork4Skill5::Handler);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/meimo/meimotexiao.csb";
    step.m_strBuffFx = "VSxinxi/juesejinengFX/meimoFX/yinyouningshi.csb";
    step.m_nBuffFxPause = 200;
    m_vecSubActions.push_back(step);
}

// The result value is an amount only in the MADE phase, so the start line leaves it out.
void CActionWork4Skill5::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_4_5_1", ctx.m_pCaster, ctx.m_pTarget);
    else if (ctx.m_nPhase == EFFECT_PHASE_MADE)
        WriteSkillLine(
            ctx.m_pBattle, "battle_info_skill_4_5_2", ctx.m_pCaster, ctx.m_pTarget, ctx.m_nResultValue);
}
