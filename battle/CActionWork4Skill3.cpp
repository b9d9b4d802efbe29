/*
 * Strikes an enemy and may silence it. Handler logs the strike, draws the chance after a damaging
 * hit and runs the step that SilenceStep builds; Handler1 logs the silence once it is added.
 */
#include "battle/CActionWork4Skill3.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

namespace {

// Built apart from the call because its effects must be set before Do runs. It has its own bolt
// and hit animation, so it shows as a second attack after the strike.
SSubAction SilenceStep()
{
    // The first SkillTiming argument gives two turns, the second the silence.
    SSubAction step = SkillStep(40, 1, 1, SUB_ACTION_TARGET_TURN, 1, 0, 0, 0, 0, SkillTiming(2, 3), 0x8, 400,
        600, &CActionWork4Skill3::Handler1);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/meimo/meimotexiao.csb";
    step.m_strHitFx = "VSxinxi/juesejinengFX/meimoFX/youhuozhiwen.csb";
    return step;
}

} // namespace

CActionWork4Skill3::CActionWork4Skill3()
    : CAction(40, ACTION_TARGET_ENEMIES, 150, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        40, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork4Skill3::Handler);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/meimo/meimotexiao.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork4Skill3::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_4_3_1");
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    // The chance is drawn only after a damaging hit.
    if (FollowUpChance(ctx))
        SilenceStep().Do(follow);
}

void CActionWork4Skill3::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_silence", ctx.m_pTarget);
}
