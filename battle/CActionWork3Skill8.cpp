/*
 * Puts a one-turn state on the caster that makes rolled attacks miss it, and logs it when added.
 */
#include "battle/CActionWork3Skill8.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork3Skill8::CActionWork3Skill8()
    : CAction(35, ACTION_TARGET_NONE, 250, ACTION_USE_TURN)
{
    // The flag is 0x2, not the 0x4 of the neighbouring self-buffs, in keeping with a state that
    // buff removal must not take.
    SSubAction step = SkillStep(35, 0, 1, SUB_ACTION_TARGET_TURN, 0, 0, 0, 0, 0, SkillTiming(1, 5), 0x2, 100,
        400, &CActionWork3Skill8::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/lieshouFX/tongyong.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork3Skill8::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_3_8_1", ctx.m_pCaster, ctx.m_pTarget);
}
