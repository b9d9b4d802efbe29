/*
 * Confuses an enemy, then makes it attack its own side. The cast only plants a one-turn effect;
 * when that effect fires, Handler builds a second strike on the spot and runs it through its own
 * action context. Handler1 logs that strike.
 */
#include "battle/CActionWork2Skill8.h"

#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/SActionContext.h"
#include "battle/SkillLog.h"
#include "battle/SkillStep.h"

namespace {

// Strength is in ten-thousandths, so 15000 is 150 %. The level tells the two variants apart: 1 for
// a strike on a friend, 2 for one on itself.
SSubAction ConfusedStrike(unsigned short level, int32_t strength)
{
    SSubAction step = SkillStep(25, level, 2, SUB_ACTION_INSTANT, 1, strength, 0, 0, -1, 0, 0x10001, 400, 600,
        &CActionWork2Skill8::Handler1);
    step.m_strHitFx = "VSxinxi/FX/jueseFX/jianji/jianjitexiao.csb";
    return step;
}

} // namespace

CActionWork2Skill8::CActionWork2Skill8()
    : CAction(25, ACTION_TARGET_ENEMIES, 250, ACTION_USE_TURN)
{
    SSubAction step = SkillStep(25, 0, 1, SUB_ACTION_TARGET_TURN, 1, 0, 0, 0, 0, SkillTiming(1), 0x8, 400,
        600, &CActionWork2Skill8::Handler);
    step.m_strHitFx = "VSxinxi/juesejinengFX/jianjiFX/0174.csb";
    m_vecSubActions.push_back(step);
}

void CActionWork2Skill8::Handler(SMagicEffectContext& ctx)
{
    // Being added only announces the confusion; without this return the checks below would still
    // hold back the strike until the MADE phase.
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED) {
        WriteSkillLine(ctx.m_pBattle, "battle_info_skill_2_8_1", ctx.m_pCaster, ctx.m_pTarget);
        return;
    }
    CCharacter* bearer = ctx.m_pTarget;
    if (ctx.m_nPhase != EFFECT_PHASE_MADE || !ctx.m_pBattle || !bearer)
        return;
    CCharacter* friends[6] = {};
    const unsigned int count = ctx.m_pBattle->GetAllOtherFriends(bearer, friends, true);
    SActionContext action;
    action.m_pBattle = ctx.m_pBattle;
    // The confused fighter becomes the caster, so the strike is made by it and not by whoever cast
    // the skill.
    action.m_pCaster = bearer;
    // A random number is drawn only when there is a friend to pick; a fighter left alone hits
    // itself without using one up.
    if (count > 0) {
        action.m_pTarget
            = friends[ctx.m_pBattle->GetRand().Rand<unsigned char>(0, static_cast<unsigned char>(count))];
        ConfusedStrike(1, 15000).Do(action);
    } else {
        action.m_pTarget = bearer;
        ConfusedStrike(2, 25000).Do(action);
    }
}

void CActionWork2Skill8::Handler1(SMagicEffectContext& ctx)
{
    WriteSkillAttackLine(ctx, "battle_info_skill_2_8_2");
}
