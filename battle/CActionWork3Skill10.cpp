/*
 * Strikes the living enemies with a single instant step at 250 % and logs each result, with no
 * follow-up.
 */
#include "battle/CActionWork3Skill10.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork3Skill10::CActionWork3Skill10()
    : CAction(37, ACTION_TARGET_NONE, 300, ACTION_USE_TURN)
{
    // No target is picked at the cast; the 3 after SUB_ACTION_INSTANT spreads the step over the
    // enemy side.
    SSubAction step = SkillStep(
        37, 0, 2, SUB_ACTION_INSTANT, 3, 25000, 0, 0, -1, 0, 0x1, 200, 300, &CActionWork3Skill10::Handler);
    step.m_strBigFx = "VSxinxi/juesejinengFX/lieshouFX/mantianjianyu.csb";
    step.m_strHitFx = "fx/hit2.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork3Skill10::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_3_10_1");
}
