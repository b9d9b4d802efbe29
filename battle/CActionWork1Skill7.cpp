/*
 * Gives the caster a reflection buff through one stored step and logs it when it is added. Other
 * phases write nothing.
 */
#include "battle/CActionWork1Skill7.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork1Skill7::CActionWork1Skill7()
    : CAction(14, ACTION_TARGET_NONE, 250, ACTION_USE_TURN)
{
    // 5000 is an extra 50 %: of 200 damage taken, 100 more is reflected.
    SSubAction step = SkillStep(14, 0, 13, SUB_ACTION_TARGET_TURN, 0, 22, 5000, 4, 0, SkillTiming(3), 0x4,
        400, 600, &CActionWork1Skill7::Handler);
    step.m_strHitFx = "VSxinxi/FX/jueseFX/qishi/qishitexiao.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork1Skill7::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_1_7_1", ctx.m_pCaster, ctx.m_pTarget);
}
