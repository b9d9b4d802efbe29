/*
 * Registers one sub-action that blinds a chosen enemy for a turn, and writes a battle line when
 * the state takes hold.
 */
#include "battle/CActionWork2Skill6.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork2Skill6::CActionWork2Skill6()
    : CAction(23, ACTION_TARGET_ENEMIES, 200, ACTION_USE_TURN)
{
    // Step type 1 has no amounts here; the state comes from the second SkillTiming argument, the
    // first being the number of turns.
    SSubAction step = SkillStep(23, 0, 1, SUB_ACTION_TARGET_TURN, 1, 0, 0, 0, 0, SkillTiming(1, 2), 0x8, 400,
        600, &CActionWork2Skill6::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/jianjiFX/0027.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork2Skill6::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_2_6_1", ctx.m_pCaster, ctx.m_pTarget);
}
