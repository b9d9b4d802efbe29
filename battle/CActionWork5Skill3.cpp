/*
 * Queues one instant strike and lets its Handler decide on a stun afterwards. The stun is not
 * queued in the constructor, because it depends on the damage done and on a draw; Handler1 logs it
 * once it has been added.
 */
#include "battle/CActionWork5Skill3.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork5Skill3::CActionWork5Skill3()
    : CAction(50, ACTION_TARGET_ENEMIES, 150, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        50, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork5Skill3::Handler);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/shengnv/shengnv.csb";
    step.m_strHitFx = "VSxinxi/juesejinengFX/shengnvFX/jinhuazhihuo.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork5Skill3::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_5_3_1");
    // A strike that did no damage ends here, before the draw.
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    // Level 1 keeps the stun apart from the strike, which is level 0 of the same id 50.
    if (FollowUpChance(ctx))
        SkillStep(50, 1, 1, SUB_ACTION_TARGET_TURN, 1, 0, 0, 0, 0, SkillTiming(2, 1), 0x8, 0, 0, &Handler1)
            .Do(follow);
}

void CActionWork5Skill3::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_stun", ctx.m_pTarget);
}
