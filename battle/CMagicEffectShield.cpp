/*
 * Keeps the remaining capacity in the context's result flags between hits, so OnBuffAdded must
 * load it before MakeEffect can absorb anything.
 */
#include "battle/CMagicEffectShield.h"

#include "battle/CCharacter.h"

void CMagicEffectShield::OnBuffAdded(SMagicEffectContext& ctx)
{
    ctx.m_nResultFlags = static_cast<uint32_t>(ctx.m_nParam[2]);
    ctx.CallbackAndPause();
}

void CMagicEffectShield::MakeEffect(SMagicEffectContext& ctx)
{
    if (!ctx.m_pTarget || !ctx.m_pTarget->IsAlive())
        return;
    SMagicEffectContext* watched = ctx.GetWatchedEffect();
    if (!watched || (ctx.m_nParam[0] != 0 && ctx.m_nParam[0] != watched->m_nEffectID))
        return;
    int32_t* word = watched->GetResultWord(ctx.m_nParam[1]);
    if (!word)
        return;
    const int32_t remaining = static_cast<int32_t>(ctx.m_nResultFlags);
    // With 80 left and a word of 100, 20 gets through and the capacity falls to 0, after which
    // later calls return below.
    const int32_t absorbed = *word < remaining ? *word : remaining;
    if (absorbed <= 0)
        return;
    *word -= absorbed;
    ctx.m_nResultFlags = static_cast<uint32_t>(remaining - absorbed);
    ctx.m_nResultValue = absorbed;
    ctx.CallbackAndPause();
}
