/*
 * Shoots one chosen enemy with a single instant step and logs the result; nothing else hangs on
 * the hit.
 */
#include "battle/CActionWork3Skill2.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork3Skill2::CActionWork3Skill2()
    : CAction(29, ACTION_TARGET_ENEMIES, 100, ACTION_USE_TURN)
{
    // 20000 in ten-thousandths is 200 %, and the step leaves no lasting effect behind.
    SSubAction step = SkillStep(
        29, 0, 2, SUB_ACTION_INSTANT, 1, 20000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork3Skill2::Handler);
    step.m_strBoltFx = "VSxinxi/juesejinengFX/lieshouFX/xuliyiji.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork3Skill2::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_3_2_1");
}
