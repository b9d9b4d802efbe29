/*
 * Turns the running sub-action back on its user when its flags pass four masks and it was not
 * aimed at the user already.
 */
#include "battle/CMagicEffectReflectAction.h"

#include "battle/CCharacter.h"
#include "battle/SActionContext.h"
#include "battle/SSubAction.h"

void CMagicEffectReflectAction::MakeEffect(SMagicEffectContext& ctx)
{
    if (!ctx.m_pTarget || !ctx.m_pTarget->IsAlive())
        return;
    SActionContext* watched = ctx.GetWatchedAction();
    if (!watched || !watched->m_pCurSubAction || watched->m_pCurTarget == watched->m_pCaster)
        return;
    // A zero mask puts no condition on the flags. With flags 6, an "all" mask of 2 passes and one
    // of 3 fails, while a "notAll" mask of 6 blocks.
    const uint32_t flags = watched->m_pCurSubAction->m_nFlags;
    const uint32_t any = static_cast<uint32_t>(ctx.m_nParam[0]);
    const uint32_t all = static_cast<uint32_t>(ctx.m_nParam[1]);
    const uint32_t notAll = static_cast<uint32_t>(ctx.m_nParam[2]);
    const uint32_t none = static_cast<uint32_t>(ctx.m_nParam[3]);
    if (any != 0 && !(flags & any))
        return;
    if ((flags & all) != all)
        return;
    if (notAll != 0 && (flags & notAll) == notAll)
        return;
    if (flags & none)
        return;
    ctx.CallbackAndPause();
    // Working on a copy keeps the new caster and the reflected flag out of the action still
    // running.
    SActionContext back = *watched;
    back.m_pCaster = watched->m_pCurTarget;
    back.m_nFlags |= ACTION_FLAG_REFLECTED;
    watched->m_pCurSubAction->ApplyMagicEffect(back, watched->m_pCaster);
}
