/*
 * Strikes once, logs it, and lets a damaging hit poison the target. The handler runs the poison as
 * a separate step, which reports through Handler1.
 */
#include "battle/CActionWork2Skill3.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork2Skill3::CActionWork2Skill3()
    : CAction(20, ACTION_TARGET_ENEMIES, 150, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        20, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork2Skill3::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/jianjiFX/0009.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork2Skill3::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_2_3_1");
    // Without damage there is no chance draw and no poison.
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    // 400 is 4 % of current HP: a target at 500 HP loses 20.
    if (FollowUpChance(ctx))
        DamageOverTimeStep(20, 1, 400, 2, "fx/buff.csb", &Handler1).Do(follow);
}

void CActionWork2Skill3::Handler1(SMagicEffectContext& ctx)
{
    WriteDamageOverTimeLine(ctx, "battle_info_poison_buff_damage", "battle_info_poison_buff_start");
}
