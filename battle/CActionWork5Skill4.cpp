/*
 * Queues one instant strike that also leeches life; both come from the step's numbers, and Handler
 * only logs.
 */
#include "battle/CActionWork5Skill4.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork5Skill4::CActionWork5Skill4()
    : CAction(51, ACTION_TARGET_ENEMIES, 150, ACTION_USE_TURN)
{
    // The first 10000 is the strike, the second the leech: 300 damage earns 300 HP.
    SSubAction step = SkillStep(
        51, 0, 2, SUB_ACTION_INSTANT, 1, 10000, 10000, 0, -1, 0, 0x1, 400, 600, &CActionWork5Skill4::Handler);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/shengnv/shengnv.csb";
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/kutongliandao.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork5Skill4::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_5_4_1");
}
