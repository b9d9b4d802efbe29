/*
 * Queues one buff on the caster that scales the damage it deals, and logs its start only.
 */
#include "battle/CActionWork6Skill5.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork6Skill5::CActionWork6Skill5()
    : CAction(62, ACTION_TARGET_NONE, 200, ACTION_USE_TURN)
{
    // 10000 is the part added and not the factor: 200 damage gains 200 and becomes 400.
    SSubAction step = SkillStep(62, 0, 14, SUB_ACTION_TARGET_EVENT, 0, 0, 1, 10000, 2, SkillTiming(2, 0, 7),
        0x4, 400, 600, &CActionWork6Skill5::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/nvwuFX/yongdongkuizeng.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork6Skill5::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_6_5_1", ctx.m_pCaster, ctx.m_pTarget);
}
