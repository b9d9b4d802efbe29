/*
 * Queues a buff that reacts to damage about to reach the caster and pays for it with MP. Handler
 * logs the start and then each absorption.
 */
#include "battle/CActionWork5Skill5.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork5Skill5::CActionWork5Skill5()
    : CAction(52, ACTION_TARGET_NONE, 200, ACTION_USE_TURN)
{
    // 50000 / 10000 is five points of damage per MP, so absorbing 100 damage costs 20 MP.
    SSubAction step = SkillStep(52, 0, 9, SUB_ACTION_TARGET_EVENT, 0, 0, 1, 50000, 0, SkillTiming(2, 0, 8),
        0x2, 400, 600, &CActionWork5Skill5::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/kuangrechongbai.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork5Skill5::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_5_5_1", ctx.m_pCaster, ctx.m_pTarget);
    else if (ctx.m_nPhase == EFFECT_PHASE_MADE)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_5_5_2", ctx.m_pCaster, ctx.m_nResultValue);
}
