/*
 * Has the target drop one buff, chosen by whether both fighters share a camp, and publishes the
 * answer before the callback.
 */
#include "battle/CMagicEffectRemoveBuff.h"

#include "battle/CCharacter.h"

void CMagicEffectRemoveBuff::MakeEffect(SMagicEffectContext& ctx)
{
    CCharacter* target = ctx.m_pTarget;
    if (!target || !target->IsAlive() || !ctx.m_pCaster)
        return;
    ctx.m_nResultFlags = target->RemoveOneBuff(ctx.m_pCaster->GetCamp() == target->GetCamp());
    ctx.CallbackAndPause();
}
