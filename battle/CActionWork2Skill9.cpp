/*
 * Puts three modifiers on an enemy for three turns, two raising its attack bounds and one cutting
 * its defence. The log line hangs on the defence cut, the last step.
 */
#include "battle/CActionWork2Skill9.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork2Skill9::CActionWork2Skill9()
    : CAction(26, ACTION_TARGET_ENEMIES, 300, ACTION_USE_TURN)
{
    // With 3000 as 30 %, an attack bound of 100 becomes 130. Flag 0x4 keeps both raises out of the
    // resistance roll.
    SSubAction step = SkillStep(
        26, 0, 13, SUB_ACTION_TARGET_TURN, 1, 6, 3000, 3, 0, SkillTiming(3), 0x4, 400, 0, nullptr);
    step.m_strHitFx = "VSxinxi/juesejinengFX/jianjiFX/0174.csb";
    m_vecSubActions.push_back(step);
    step = SkillStep(26, 1, 13, SUB_ACTION_TARGET_TURN, 1, 7, 3000, 3, 0, SkillTiming(3), 0x4, 0, 0, nullptr);
    m_vecSubActions.push_back(step);
    // Flag 0x8 brings in the resistance roll; -5000 takes half, so a defence of 80 becomes 40.
    step = SkillStep(26, 2, 13, SUB_ACTION_TARGET_TURN, 1, 8, -5000, 3, 0, SkillTiming(3), 0x8, 0, 600,
        &CActionWork2Skill9::Handler);
    m_vecSubActions.push_back(step);
}

void CActionWork2Skill9::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_2_9_1", ctx.m_pCaster, ctx.m_pTarget, ctx.m_pTarget);
}
