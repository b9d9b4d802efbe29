/*
 * Sweeps the living fighters of both camps with one instant step that takes a buff from each, and
 * logs the outcome fighter by fighter.
 */
#include "battle/CActionWork3Skill7.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork3Skill7::CActionWork3Skill7()
    : CAction(34, ACTION_TARGET_NONE, 250, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        34, 0, 12, SUB_ACTION_INSTANT, 2, 0, 0, 0, 0, 0, 0x2, 200, 300, &CActionWork3Skill7::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/lieshouFX/tongyong.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork3Skill7::Handler(SMagicEffectContext& ctx)
{
    // This line is written even when nothing was removed; the second one needs a buff to name.
    WriteSkillLine(ctx.m_pBattle, "battle_info_skill_3_7_1", ctx.m_pCaster, ctx.m_pTarget);
    // The removed buff id, or 0.
    const unsigned short removed = static_cast<unsigned short>(ctx.m_nResultFlags);
    // The result flags carry an id for this step type, not a set of bits; the cast keeps the low
    // 16 bits.
    if (removed != 0)
        WriteSkillLine(
            ctx.m_pBattle, "battle_info_skill_3_7_2", ctx.m_pTarget, CAction::GetBuffName(removed));
}
