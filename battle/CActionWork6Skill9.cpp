/*
 * Queues one instant step that gives the caster MP, and logs the amount, which this effect reports
 * in the flags word.
 */
#include "battle/CActionWork6Skill9.h"

#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork6Skill9::CActionWork6Skill9()
    : CAction(66, ACTION_TARGET_NONE, 0, ACTION_USE_TURN)
{
    // 2500 / 10000 is a quarter: with 400 maximum MP it restores 100.
    SSubAction step = SkillStep(
        66, 0, 15, SUB_ACTION_INSTANT, 0, 2500, 0, 0, 0, 0, 0x1, 400, 600, &CActionWork6Skill9::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/nvwuFX/bingfengfali.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork6Skill9::Handler(SMagicEffectContext& ctx)
{
    // The mana effect leaves the MP restored in the result flags word.
    WriteSkillLine(ctx.m_pBattle, "battle_info_skill_6_9_1", ctx.m_pCaster, ctx.m_pTarget,
        static_cast<int32_t>(ctx.m_nResultFlags));
}
