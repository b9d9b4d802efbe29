/*
 * Strikes an enemy and follows a damaging hit with two defence penalties. Handler runs them at
 * once, with no chance draw, and Handler1 logs them.
 */
#include "battle/CActionWork4Skill10.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork4Skill10::CActionWork4Skill10()
    : CAction(47, ACTION_TARGET_ENEMIES, 300, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        47, 0, 2, SUB_ACTION_INSTANT, 1, 20000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork4Skill10::Handler);
    step.m_strBoltFx = "VSxinxi/FX/jueseFX/meimo/meimotexiao.csb";
    step.m_strHitFx = "VSxinxi/juesejinengFX/meimoFX/yuwangxukong.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork4Skill10::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_4_10_1");
    // A strike without damage leaves both defences alone.
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    // Both steps must use the same context: it holds the resistance roll, so the penalties land or
    // fail together. A defence of 120 becomes 60.
    SkillStep(47, 1, 13, SUB_ACTION_TARGET_TURN, 1, 8, -5000, 3, 0, SkillTiming(3), 0x10008, 0, 0, nullptr)
        .Do(follow);
    // Only the second penalty has a handler, which keeps the log to one line for the pair.
    SkillStep(47, 2, 13, SUB_ACTION_TARGET_TURN, 1, 9, -5000, 3, 0, SkillTiming(3), 0x10008, 0, 0, &Handler1)
        .Do(follow);
}

void CActionWork4Skill10::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_4_10_2", ctx.m_pTarget);
}
