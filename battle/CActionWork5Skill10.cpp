/*
 * Queues one instant heal for use on death. CBattle::OnTurn asks IsAlive again after OnDead, so a
 * raised caster still counts as a survivor.
 */
#include "battle/CActionWork5Skill10.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork5Skill10::CActionWork5Skill10()
    : CAction(57, ACTION_TARGET_NONE, 300, ACTION_USE_DEATH)
{
    // Negative strength heals: with 500 maximum HP, -6000 gives back 300.
    SSubAction step = SkillStep(
        57, 0, 5, SUB_ACTION_INSTANT, 0, -6000, 0, 0, 0, 0, 0x2, 400, 600, &CActionWork5Skill10::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/nvshenzanli.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork5Skill10::Handler(SMagicEffectContext& ctx)
{
    WriteSkillLine(ctx.m_pBattle, "battle_info_skill_5_10_1", ctx.m_pCaster, ctx.m_pTarget, ctx.m_pTarget);
}
