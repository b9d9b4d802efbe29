/*
 * Strikes the living enemies at 150 % and may stun those it hurts. Handler runs for each victim,
 * so damage, chance and stun are settled one by one.
 */
#include "battle/CActionWork4Skill8.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork4Skill8::CActionWork4Skill8()
    : CAction(45, ACTION_TARGET_NONE, 250, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        45, 0, 2, SUB_ACTION_INSTANT, 3, 15000, 0, 0, -1, 0, 0x1, 200, 300, &CActionWork4Skill8::Handler);
    step.m_strBigFx = "VSxinxi/juesejinengFX/meimoFX/yufulianxiangAOE.csb";
    step.m_strHitFx = "fx/hit2.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork4Skill8::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_4_8_1");
    // An enemy that took no damage gets no draw, whatever happened to the others.
    if (ctx.m_nResultValue <= 0)
        return;
    // The context is built anew for each victim, so one enemy's resistance roll does not carry
    // over to the next.
    SActionContext follow = FollowUpContext(ctx);
    if (FollowUpChance(ctx))
        SkillStep(
            45, 1, 1, SUB_ACTION_TARGET_TURN, 1, 0, 0, 0, 0, SkillTiming(1, 1), 0x10008, 0, 0, &Handler1)
            .Do(follow);
}

void CActionWork4Skill8::Handler1(SMagicEffectContext& ctx)
{
    // The phase test keeps the line to the moment the stun lands.
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_stun", ctx.m_pTarget);
}
