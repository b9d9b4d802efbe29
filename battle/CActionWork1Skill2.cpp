/*
 * Places a mark that waits for an event on its bearer instead of striking at cast time. One
 * handler serves both moments and tells them apart by the phase in the context.
 */
#include "battle/CActionWork1Skill2.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork1Skill2::CActionWork1Skill2()
    : CAction(9, ACTION_TARGET_ENEMIES, 100, ACTION_USE_TURN)
{
    // The flags are 0x8 without the attack bit 0x1, which keeps the mark's own strike from
    // triggering it.
    SSubAction step = SkillStep(9, 0, 2, SUB_ACTION_TARGET_EVENT, 1, 15000, 0, 0, 0, SkillTiming(3, 0, 1, 0),
        0x8, 400, 600, &CActionWork1Skill2::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/qishiFX/xianxuebiaoji.csb";
    step.m_strBuffFx = "fx/buff.csb";
    step.m_nBuffFxPause = 200;
    step.m_nAlternatePause = 800;
    m_vecSubActions.push_back(step);
}

void CActionWork1Skill2::Handler(SMagicEffectContext& ctx)
{
    // Made is the mark striking, with the damage as result; added is the cast.
    if (ctx.m_nPhase == EFFECT_PHASE_MADE)
        WriteSkillLine(ctx.m_pBattle, "battle_info_bleed_buff_damage", ctx.m_pTarget, ctx.m_nResultValue);
    else if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_1_2_1", ctx.m_pCaster, ctx.m_pTarget, ctx.m_pTarget);
}
