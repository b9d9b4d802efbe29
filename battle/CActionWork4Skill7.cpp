/*
 * Gives the caster a single modifier that raises the damage it reflects, and logs it when added.
 */
#include "battle/CActionWork4Skill7.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork4Skill7::CActionWork4Skill7()
    : CAction(44, ACTION_TARGET_NONE, 250, ACTION_USE_TURN)
{
    // 15000 in ten-thousandths is 150 %: an attack of 200 sends back a further 300.
    SSubAction step = SkillStep(44, 0, 13, SUB_ACTION_TARGET_TURN, 0, 22, 15000, 4, 0, SkillTiming(1), 0x4,
        400, 600, &CActionWork4Skill7::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/meimoFX/youhuozhiwen.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork4Skill7::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_4_7_1", ctx.m_pCaster, ctx.m_pTarget);
}
