/*
 * Builds the one-step basic attack and the log line that reports its outcome. The constructor
 * fills the step field by field and stores a copy in the action's list. The step carries a pointer
 * to Handler, which reads fighters and result from the context it is given.
 */
#include "battle/CActionAttack.h"

#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "data/CDictionary.h"
#include "data/CInfoFormatter.h"

CActionAttack::CActionAttack(unsigned short id, const char* boltFx, const char* hitFx)
    : CAction(id, ACTION_TARGET_ENEMIES, 0, ACTION_USE_TURN)
{
    SSubAction step;
    step.m_nBuffID = 1;
    step.m_nBuffLevel = 0;
    step.m_nEffectID = 2;
    step.m_nKind = SUB_ACTION_INSTANT;
    step.m_nTargetSelection = 1;
    // Strength in ten-thousandths: 10000 is 100 %, so 15000 would be 150 %.
    step.m_nParam[0] = 10000;
    step.m_nParam[3] = -1;
    step.m_nFlags = SUB_ACTION_ATTACK;
    step.m_nBoltTime = 400;
    step.m_nEffectPause = 600;
    step.m_strBoltFx = boltFx;
    step.m_strHitFx = hitFx;
    step.m_pHandler = &CActionAttack::Handler;
    m_vecSubActions.push_back(step);
}

void CActionAttack::Handler(SMagicEffectContext& ctx)
{
    // All three pointers are dereferenced below, so a context without one of them writes nothing.
    if (!ctx.m_pBattle || !ctx.m_pCaster || !ctx.m_pTarget)
        return;
    CInfoFormatter fmt(CDictionary::Inst().GetValueByKey("battle_info_attack"));
    fmt << ctx.m_pCaster->GetNameWithCampColor() << ctx.m_pTarget->GetNameWithCampColor() << ctx.m_nResultValue;
    ctx.m_pBattle->BattleLog() << fmt.GetBuf() << ctx.FormatAttackResultString() << '\n';
}
