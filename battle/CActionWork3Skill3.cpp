/*
 * Shoots an enemy and, from the shot's own handler, may add a stun. The stun is not in the
 * action's list: Handler builds it and runs it at once, and Handler1 announces it.
 */
#include "battle/CActionWork3Skill3.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork3Skill3::CActionWork3Skill3()
    : CAction(30, ACTION_TARGET_ENEMIES, 150, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        30, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork3Skill3::Handler);
    step.m_strBoltFx = "VSxinxi/juesejinengFX/lieshouFX/0012.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork3Skill3::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_3_3_1");
    // A shot that did no damage ends here, before the chance is drawn.
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    // One step does both jobs: the second SkillTiming argument stuns for two turns while -5000
    // halves the dodge, so neither can land without the other.
    if (FollowUpChance(ctx))
        SkillStep(
            30, 1, 13, SUB_ACTION_TARGET_TURN, 1, 12, -5000, 3, 0, SkillTiming(2, 1), 0x8, 0, 0, &Handler1)
            .Do(follow);
}

void CActionWork3Skill3::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_stun", ctx.m_pTarget);
}
