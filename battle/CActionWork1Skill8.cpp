/*
 * Places a one-use guard on the caster that waits for an event. The handler logs two separate
 * moments, the cast and the later use.
 */
#include "battle/CActionWork1Skill8.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork1Skill8::CActionWork1Skill8()
    : CAction(15, ACTION_TARGET_NONE, 250, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(15, 0, 11, SUB_ACTION_TARGET_EVENT, 0, 1, 0, 0, 0, SkillTiming(3, 0, 4, 1),
        0x4, 400, 600, &CActionWork1Skill8::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/qishiFX/zhenlizhidun.csb";
    step.m_strBuffFx = "fx/buff.csb";
    step.m_nBuffFxPause = 200;
    m_vecSubActions.push_back(step);
}

void CActionWork1Skill8::Handler(SMagicEffectContext& ctx)
{
    // Made comes when the guard takes effect, possibly turns after the cast; its line names the
    // caster only.
    if (ctx.m_nPhase == EFFECT_PHASE_MADE)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_1_8_2", ctx.m_pCaster);
    else if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_1_8_1", ctx.m_pCaster, ctx.m_pTarget);
}
