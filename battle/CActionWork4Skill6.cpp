/*
 * Marks an enemy, collects part of the damage it is about to take, and sets off an explosion when
 * the mark ends. The first step does the collecting; its handler turns the stored total into a
 * second, instant step. Handler1 logs the explosion's damage.
 */
#include "battle/CActionWork4Skill6.h"

#include "battle/CCharacter.h"
#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"
#include "data/FloatTruncation.h"

namespace {

// Here the amount is a fixed number of points, not a share in ten-thousandths.
SSubAction ExplosionStep(int32_t amount)
{
    SSubAction step = SkillStep(
        43, 1, 4, SUB_ACTION_INSTANT, 1, amount, 0, 0, 0, 0, 0x10001, 0, 600, &CActionWork4Skill6::Handler1);
    step.m_strHitFx = "VSxinxi/juesejinengFX/meimoFX/yuwangzhizhong.csb";
    return step;
}

} // namespace

CActionWork4Skill6::CActionWork4Skill6()
    : CAction(43, ACTION_TARGET_ENEMIES, 200, ACTION_USE_TURN)
{
    // 5000 stores half of each damage, and the 8 in SkillTiming reacts to damage about to be
    // taken.
    SSubAction step = SkillStep(43, 0, 6, SUB_ACTION_TARGET_EVENT, 1, 0, 1, 5000, 0, SkillTiming(3, 0, 8),
        0x8, 400, 600, &CActionWork4Skill6::Handler);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/meimo/meimotexiao.csb";
    step.m_strHitFx = "VSxinxi/juesejinengFX/meimoFX/yuwangzhizhong.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork4Skill6::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_4_6_1", ctx.m_pCaster, ctx.m_pTarget);
    // MADE means that one damage was stored; exploding now would spend the mark early.
    if (ctx.m_nPhase == EFFECT_PHASE_MADE)
        return;
    // The stored total; 0 when the mark has just been added.
    if (ctx.m_nResultValue <= 0 || !ctx.m_pTarget || !ctx.m_pTarget->IsAlive())
        return;
    SActionContext follow = FollowUpContext(ctx);
    // Hits of 600 and 400 store 300 and 200, and half of that 500 explodes as 250. Fractions are
    // dropped: a store of 501 gives 250 too.
    ExplosionStep(TruncToInt32(static_cast<float>(ctx.m_nResultValue) * 0.5f)).Do(follow);
}

void CActionWork4Skill6::Handler1(SMagicEffectContext& ctx)
{
    WriteSkillLine(ctx.m_pBattle, "battle_info_skill_4_6_2", ctx.m_pTarget, ctx.m_nResultValue);
}
