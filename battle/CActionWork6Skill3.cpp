/*
 * Queues one buff that strikes on the target's turns and keeps its growing strength in its own
 * first parameter. Handler logs each strike and then raises the parameter for the next one.
 */
#include "battle/CActionWork6Skill3.h"

#include "battle/BattleMath.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork6Skill3::CActionWork6Skill3()
    : CAction(60, ACTION_TARGET_ENEMIES, 150, ACTION_USE_TURN)
{
    // Strength starts at 8000 and goes to 10000 and 12000; the raise after the third strike is not
    // used, as the buff lasts three turns.
    SSubAction step = SkillStep(60, 0, 2, SUB_ACTION_TARGET_TURN, 1, 8000, 0, 0, 0, SkillTiming(3), 0x1, 400,
        600, &CActionWork6Skill3::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/nvwuFX/bingdongzhicu.csb";
    step.m_strBuffFx = "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb";
    step.m_nBuffFxPause = 200;
    step.m_nAlternatePause = 800;
    m_vecSubActions.push_back(step);
}

void CActionWork6Skill3::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED) {
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_6_3_1", ctx.m_pTarget);
    } else if (ctx.m_nPhase == EFFECT_PHASE_MADE) {
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_6_3_2", ctx.m_pTarget, ctx.m_nResultValue);
        // The context is the buff's own: the next strike is 20 % stronger.
        ctx.m_nParam[0] = WrapAdd(ctx.m_nParam[0], 2000);
    }
}
