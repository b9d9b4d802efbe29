/*
 * Tries to kill one target through four steps in a row. The steps differ in their first two
 * parameters, where one value falls as the other rises: 6000 with 100, 3000 with 300, 2000 with
 * 2000, 500 with 5000.
 */
#include "battle/CActionWork2Skill10.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork2Skill10::CActionWork2Skill10()
    : CAction(27, ACTION_TARGET_ENEMIES, 300, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        27, 0, 7, SUB_ACTION_INSTANT, 1, 6000, 100, 0, -1, 0, 0x1, 1000, 600, &CActionWork2Skill10::Handler);
    step.m_strBoltFx = "VSxinxi/juesejinengFX/jianjiFX/0192.csb";
    m_vecSubActions.push_back(step);
    // The later steps have no bolt effect and zero times, so the four play as one blow.
    step = SkillStep(
        27, 1, 7, SUB_ACTION_INSTANT, 1, 3000, 300, 0, -1, 0, 0x1, 0, 0, &CActionWork2Skill10::Handler);
    m_vecSubActions.push_back(step);
    step = SkillStep(
        27, 2, 7, SUB_ACTION_INSTANT, 1, 2000, 2000, 0, -1, 0, 0x1, 0, 0, &CActionWork2Skill10::Handler);
    m_vecSubActions.push_back(step);
    // This step must stay last: its handler also reports failure, which is known only after the
    // final draw.
    step = SkillStep(
        27, 3, 7, SUB_ACTION_INSTANT, 1, 500, 5000, 0, -1, 0, 0x1, 0, 0, &CActionWork2Skill10::Handler1);
    m_vecSubActions.push_back(step);
}

// Silent when the target survives, since a later step may still kill it.
void CActionWork2Skill10::Handler(SMagicEffectContext& ctx)
{
    // Bit 0x1 cleared: the target was killed.
    if (!(ctx.m_nResultFlags & ATTACK_FLAG_HIT_TEST))
        WriteSkillLine(
            ctx.m_pBattle, "battle_info_skill_2_10_2", ctx.m_pCaster, ctx.m_pTarget, ctx.m_pTarget);
}

void CActionWork2Skill10::Handler1(SMagicEffectContext& ctx)
{
    const bool killed = !(ctx.m_nResultFlags & ATTACK_FLAG_HIT_TEST);
    WriteSkillLine(ctx.m_pBattle, killed ? "battle_info_skill_2_10_2" : "battle_info_skill_2_10_1",
        ctx.m_pCaster, ctx.m_pTarget, ctx.m_pTarget);
}
