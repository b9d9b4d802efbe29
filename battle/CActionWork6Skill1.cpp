/*
 * Queues an instant strike whose Handler may add the freeze, and supplies that freeze to other
 * skills through FreezeStep. Handler1 logs the freeze whichever skill laid it.
 */
#include "battle/CActionWork6Skill1.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork6Skill1::CActionWork6Skill1()
    : CAction(58, ACTION_TARGET_ENEMIES, 100, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        58, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork6Skill1::Handler);
    step.m_strBoltFx = "VSxinxi/juesejinengFX/nvwuFX/bingdongzhicu.csb";
    step.m_strHitFx = "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork6Skill1::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_6_1_1");
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    if (FollowUpChance(ctx))
        FreezeStep().Do(follow);
}

void CActionWork6Skill1::Handler1(SMagicEffectContext& ctx)
{
    WriteDamageOverTimeLine(ctx, "battle_info_freeze_buff_damage", "battle_info_freeze_buff_start");
}

// 400 / 10000 of current HP over three turns: from 10000 HP the first loss is 400, the next 384.
// Skills that test for a frozen target search by this id and level, so both must stay in step with
// the constants.
SSubAction CActionWork6Skill1::FreezeStep()
{
    return DamageOverTimeStep(
        FREEZE_BUFF_ID, FREEZE_BUFF_LEVEL, 400, 3, "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb", &Handler1);
}
