/*
 * Sets up a single instant attack step and logs its result. The action asks for no target
 * (ACTION_TARGET_NONE) because the step's own selection, 3, takes the enemies.
 */
#include "battle/CActionWork1Skill1.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork1Skill1::CActionWork1Skill1()
    : CAction(8, ACTION_TARGET_NONE, 100, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        8, 0, 2, SUB_ACTION_INSTANT, 3, 10000, 0, 0, -1, 0, 0x1, 200, 300, &CActionWork1Skill1::Handler);
    step.m_strBigFx = "VSxinxi/juesejinengFX/qishiFX/yemanhuikan.csb";
    step.m_strHitFx = "fx/hit2.csb";
    // push_back stores a copy, so effect files set after this line would be lost.
    m_vecSubActions.push_back(step);
}

void CActionWork1Skill1::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_1_1_1");
}
