/*
 * Queues the same strike three times, so one cast gives three results to log. If all three land at
 * full value they add up to 3 x 8000 = 24000, or 240 %.
 */
#include "battle/CActionWork1Skill3.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork1Skill3::CActionWork1Skill3()
    : CAction(10, ACTION_TARGET_ENEMIES, 150, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        10, 0, 2, SUB_ACTION_INSTANT, 1, 8000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork1Skill3::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/qishiFX/sanduanlianzhan.csb";
    for (int i = 0; i < 3; ++i)
        m_vecSubActions.push_back(step);
}

void CActionWork1Skill3::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_1_3_1");
}
