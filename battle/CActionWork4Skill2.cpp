/*
 * Gives the caster a one-shot boost to its next damage and logs it when added.
 */
#include "battle/CActionWork4Skill2.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork4Skill2::CActionWork4Skill2()
    : CAction(39, ACTION_TARGET_NONE, 100, ACTION_USE_TURN)
{
    // The SkillTiming arguments give three turns, no state, the event of dealing damage, and one
    // use. With 5000 as 50 %, a hit of 800 becomes 1200.
    SSubAction step = SkillStep(39, 0, 14, SUB_ACTION_TARGET_EVENT, 0, 0, 1, 5000, 2, SkillTiming(3, 0, 7, 1),
        0x4, 400, 600, &CActionWork4Skill2::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/meimoFX/youhuozhiwen.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork4Skill2::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_4_2_1", ctx.m_pCaster, ctx.m_pTarget);
}
