/*
 * Strikes one chosen enemy with a single instant step and logs the result, starting no follow-up.
 */
#include "battle/CActionWork4Skill4.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork4Skill4::CActionWork4Skill4()
    : CAction(41, ACTION_TARGET_ENEMIES, 150, ACTION_USE_TURN)
{
    // The strike is at 100 %. The second 10000 is an amount that the plain attack steps leave at
    // 0.
    SSubAction step = SkillStep(
        41, 0, 2, SUB_ACTION_INSTANT, 1, 10000, 10000, 0, -1, 0, 0x1, 400, 600, &CActionWork4Skill4::Handler);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/meimo/meimotexiao.csb";
    step.m_strHitFx = "VSxinxi/juesejinengFX/meimoFX/jinsuixiqu.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork4Skill4::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_4_4_1");
}
