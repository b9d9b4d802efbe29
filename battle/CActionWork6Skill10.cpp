/*
 * Queues one buff on the caster that counts its own reactions, and logs it when it is added.
 */
#include "battle/CActionWork6Skill10.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork6Skill10::CActionWork6Skill10()
    : CAction(67, ACTION_TARGET_NONE, 300, ACTION_USE_TURN)
{
    // The last timing argument allows two reactions; this very use spends the first. 10000 is a
    // full 100 %.
    SSubAction step = SkillStep(67, 0, 13, SUB_ACTION_TARGET_EVENT, 0, 19, 10000, 4, 0,
        SkillTiming(0, 0, 0, 2), 0x2, 400, 600, &CActionWork6Skill10::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/nvwuFX/bingdongzhicu.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork6Skill10::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_6_10_1", ctx.m_pTarget);
}
