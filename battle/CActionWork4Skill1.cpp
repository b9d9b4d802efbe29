#include "battle/CActionWork4Skill1.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

namespace {

SSubAction BleedStep()
{
    SSubAction step = SkillStep(38, 1, 3, SUB_ACTION_TARGET_TURN, 1, 400, 0, 0, 0x10000, SkillTiming(2),
        0x10008, 0, 0, &CActionWork4Skill1::Handler1);
    step.m_nBuffFxPause = 200;
    step.m_nAlternatePause = 800;
    step.m_strBuffFx = "fx/buff.csb";
    return step;
}

} // namespace

CActionWork4Skill1::CActionWork4Skill1()
    : CAction(38, ACTION_TARGET_ENEMIES, 100, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        38, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork4Skill1::Handler);
    step.m_strBoltFx = "VSxinxi/juesejinengFX/meimoFX/guhuoshewen.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork4Skill1::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_4_1_1");
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    if (FollowUpChance(ctx))
        BleedStep().Do(follow);
}

void CActionWork4Skill1::Handler1(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_MADE)
        WriteSkillLine(ctx.m_pBattle, "battle_info_bleed_buff_damage", ctx.m_pTarget, ctx.m_nResultValue);
    else if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, "battle_info_bleed_buff_start", ctx.m_pTarget);
}
