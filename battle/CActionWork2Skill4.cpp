/*
 * Hides the caster with a buff whose strike comes only when the buff is removed. The same handler
 * therefore sees the cast first and the strike later, and a damaging strike can start a bleed.
 */
#include "battle/CActionWork2Skill4.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork2Skill4::CActionWork2Skill4()
    : CAction(21, ACTION_TARGET_NONE, 150, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(21, 0, 2, SUB_ACTION_CASTER_REMOVED, 5, 15000, 0, 0, -1, SkillTiming(1, 6),
        0x1, 400, 600, &CActionWork2Skill4::Handler);
    step.m_strHitFx = "VSxinxi/FX/jueseFX/jianji/jianjitexiao.csb";
    step.m_strBuffFx = "VSxinxi/juesejinengFX/jianjiFX/0173.csb";
    step.m_nBuffFxPause = 200;
    step.m_nAlternatePause = 800;
    m_vecSubActions.push_back(step);
}

void CActionWork2Skill4::Handler(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED) {
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_2_4_1", ctx.m_pCaster);
        // Returning here keeps the cast from being logged as an attack or starting a bleed; no
        // strike has happened yet.
        return;
    }
    if (ctx.m_nPhase != EFFECT_PHASE_MADE)
        return;
    WriteSkillAttackLine(ctx, "battle_info_skill_2_4_2");
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    // The bleed carries id 88, not the action's 21, so code that looks it up by id must use 88.
    if (FollowUpChance(ctx))
        DamageOverTimeStep(88, 1, 400, 2, "fx/buff.csb", &Handler1).Do(follow);
}

void CActionWork2Skill4::Handler1(SMagicEffectContext& ctx)
{
    WriteDamageOverTimeLine(ctx, "battle_info_bleed_buff_damage", "battle_info_bleed_buff_start");
}
