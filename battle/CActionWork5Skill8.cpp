/*
 * Queues one instant heal aimed at fallen friends; the heal itself brings the target back, and
 * Handler only logs it.
 */
#include "battle/CActionWork5Skill8.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork5Skill8::CActionWork5Skill8()
    : CAction(55, ACTION_TARGET_DEAD_FRIENDS, 250, ACTION_USE_TURN)
{
    // With 800 maximum HP, -5000 raises the friend at 400.
    SSubAction step = SkillStep(
        55, 0, 5, SUB_ACTION_INSTANT, 1, -5000, 0, 0, 0, 0, 0x2, 400, 600, &CActionWork5Skill8::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/kunanzhufu.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork5Skill8::Handler(SMagicEffectContext& ctx)
{
    WriteSkillLine(ctx.m_pBattle, "battle_info_skill_5_8_1", ctx.m_pCaster, ctx.m_pTarget, ctx.m_pTarget);
}
