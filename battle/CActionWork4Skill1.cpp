/*
 * Strikes an enemy and, after a damaging hit, may start a bleed. Handler decides on the bleed and
 * runs it; Handler1 then serves both its start and its later damage.
 */
#include "battle/CActionWork4Skill1.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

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
    // 400 in ten-thousandths is 4 % of current HP: a target at 1000 loses 40 on the first turn,
    // then about 38 of the 960 left.
    if (FollowUpChance(ctx))
        DamageOverTimeStep(38, 1, 400, 2, "fx/buff.csb", &Handler1).Do(follow);
}

void CActionWork4Skill1::Handler1(SMagicEffectContext& ctx)
{
    WriteDamageOverTimeLine(ctx, "battle_info_bleed_buff_damage", "battle_info_bleed_buff_start");
}
