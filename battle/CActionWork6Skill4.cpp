/*
 * Queues a buff on the caster that strikes back when the caster is damaged. Handler logs the
 * armour when it is added and each answering strike when it is made.
 */
#include "battle/CActionWork6Skill4.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork6Skill4::CActionWork6Skill4()
    : CAction(61, ACTION_TARGET_NONE, 150, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(61, 0, 2, SUB_ACTION_CASTER_EVENT, 8, 10000, 0, 0, 0, SkillTiming(2, 0, 2),
        0x1, 400, 600, &CActionWork6Skill4::Handler);
    step.m_strHitFx = "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb";
    step.m_strBuffFx = "VSxinxi/juesejinengFX/nvwuFX/bingjiahudun.csb";
    step.m_nBuffFxPause = 200;
    step.m_nAlternatePause = 800;
    m_vecSubActions.push_back(step);
}

void CActionWork6Skill4::Handler(SMagicEffectContext& ctx)
{
    // The caster is named twice, as giver and wearer; in this step m_pTarget stands for the
    // attacker who is struck.
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_6_4_1", ctx.m_pCaster, ctx.m_pCaster);
    else if (ctx.m_nPhase == EFFECT_PHASE_MADE)
        WriteSkillLine(ctx.m_pBattle, "battle_info_reflect_damage", ctx.m_pTarget, ctx.m_nResultValue);
}
