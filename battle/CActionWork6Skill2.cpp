/*
 * Queues an instant strike; its Handler adds a second strike when the target already carries the
 * freeze. This skill lays no freeze itself, so skill 1 or 6 must have done so before.
 */
#include "battle/CActionWork6Skill2.h"

#include "battle/CActionWork6Skill1.h"
#include "battle/CCharacter.h"
#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork6Skill2::CActionWork6Skill2()
    : CAction(59, ACTION_TARGET_ENEMIES, 100, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        59, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork6Skill2::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/nvwuFX/hanbingyuanzhu.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork6Skill2::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_6_2_1");
    // The target is tested for null before HasBuff is called on it.
    if (ctx.m_nResultValue <= 0 || !ctx.m_pTarget
        || !ctx.m_pTarget->HasBuff(CActionWork6Skill1::FREEZE_BUFF_ID, CActionWork6Skill1::FREEZE_BUFF_LEVEL))
        return;
    SActionContext follow = FollowUpContext(ctx);
    // The extra strike has a handler of its own that only logs, so it cannot set off another extra
    // strike.
    FrozenTargetStrike(59, 1, &CActionWork6Skill2::Handler1).Do(follow);
}

void CActionWork6Skill2::Handler1(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_freeze_extra_damage");
}
