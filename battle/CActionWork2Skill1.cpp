/*
 * Sets up one instant attack step and logs its result. The handler adds no further step, so the
 * whole skill lies in the constructor's numbers.
 */
#include "battle/CActionWork2Skill1.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork2Skill1::CActionWork2Skill1()
    : CAction(18, ACTION_TARGET_ENEMIES, 100, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        18, 0, 2, SUB_ACTION_INSTANT, 1, 20000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork2Skill1::Handler);
    step.m_strBoltFx = "VSxinxi/juesejinengFX/jianjiFX/0070.csb";
    step.m_strHitFx = "VSxinxi/FX/jueseFX/jianji/jianjitexiao.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork2Skill1::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_2_1_1");
}
