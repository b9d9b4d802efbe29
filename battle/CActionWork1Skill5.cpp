/*
 * Strikes once, logs it, and lets a damaging hit start a bleed. The bleed is a separate step run
 * from the strike's handler, with Handler1 as its own log writer.
 */
#include "battle/CActionWork1Skill5.h"

#include "battle/SkillFollowUp.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

CActionWork1Skill5::CActionWork1Skill5()
    : CAction(12, ACTION_TARGET_ENEMIES, 200, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(
        12, 0, 2, SUB_ACTION_INSTANT, 1, 15000, 0, 0, -1, 0, 0x1, 400, 600, &CActionWork1Skill5::Handler);
    step.m_strBoltFx = "VSxinxi/juesejinengFX/qishiFX/siliezhansha.csb";
    step.m_strHitFx = "VSxinxi/FX/jueseFX/qishi/qishitexiao.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork1Skill5::Handler(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_1_5_1");
    if (ctx.m_nResultValue <= 0)
        return;
    SActionContext follow = FollowUpContext(ctx);
    // 600 is 6 % of current HP, so the loss shrinks as HP falls: at 1000 HP the first tick takes
    // 60, and the next is reckoned from what is left.
    if (FollowUpChance(ctx))
        DamageOverTimeStep(12, 1, 600, 2, "fx/buff.csb", &Handler1).Do(follow);
}

void CActionWork1Skill5::Handler1(SMagicEffectContext& ctx)
{
    WriteDamageOverTimeLine(ctx, "battle_info_bleed_buff_damage", "battle_info_bleed_buff_start");
}
