/*
 * Queues one instant heal on the caster and logs the amount restored, which is read from the
 * context's second value and not from the usual result value.
 */
#include "battle/CActionWork5Skill2.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork5Skill2::CActionWork5Skill2()
    : CAction(49, ACTION_TARGET_NONE, 100, ACTION_USE_TURN)
{
    // The minus sign makes it a heal: with 2000 maximum HP, -1500 restores 300.
    SSubAction step = SkillStep(
        49, 0, 5, SUB_ACTION_INSTANT, 0, -1500, 0, 0, 0, 0, 0x2, 400, 600, &CActionWork5Skill2::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/kunanzhufu.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork5Skill2::Handler(SMagicEffectContext& ctx)
{
    // A heal leaves the amount healed in the extra value.
    WriteSkillLine(
        ctx.m_pBattle, "battle_info_skill_5_2_1", ctx.m_pCaster, ctx.m_pTarget, ctx.m_nSecondValue);
}
