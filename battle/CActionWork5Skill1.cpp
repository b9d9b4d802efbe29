/*
 * Queues one instant strike; the damage comes from the step's numbers, and Handler only logs the
 * result.
 */
#include "battle/CActionWork5Skill1.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork5Skill1::CActionWork5Skill1()
    : CAction(48, ACTION_TARGET_ENEMIES, 100, ACTION_USE_TURN)
{
    // Strength is counted in ten-thousandths: 20000 / 10000 is 200 %.
    SSubAction step = SkillStep(
        48, 0, 2, SUB_ACTION_INSTANT, 1, 20000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork5Skill1::Handler);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/shengnv/shengnv.csb";
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/shenshuzhiji.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork5Skill1::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_5_1_1");
}
