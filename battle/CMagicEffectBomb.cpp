/*
 * Sums up shares of another effect's results in m_nResultValue, which OnBuffAdded sets to 0 before
 * MakeEffect adds to it.
 */
#include "battle/CMagicEffectBomb.h"

#include "battle/CCharacter.h"
#include "data/FloatTruncation.h"

void CMagicEffectBomb::OnBuffAdded(SMagicEffectContext& ctx)
{
    ctx.m_nResultValue = 0;
    ctx.CallbackAndPause();
}

void CMagicEffectBomb::MakeEffect(SMagicEffectContext& ctx)
{
    if (!ctx.m_pTarget || !ctx.m_pTarget->IsAlive())
        return;
    SMagicEffectContext* watched = ctx.GetWatchedEffect();
    // A first parameter of 0 accepts any watched effect; otherwise the ids must match.
    if (!watched || (ctx.m_nParam[0] != 0 && ctx.m_nParam[0] != watched->m_nEffectID))
        return;
    const int32_t* word = watched->GetResultWord(ctx.m_nParam[1]);
    if (!word)
        return;
    // A word of 400 at 2500 adds 100.
    const int32_t share
        = TruncToInt32(static_cast<float>(*word) * static_cast<float>(ctx.m_nParam[2]) / 10000.0f);
    ctx.m_nResultValue = static_cast<int32_t>(static_cast<uint32_t>(ctx.m_nResultValue) + static_cast<uint32_t>(share));
    ctx.m_nResultFlags = 0;
    ctx.m_nSecondValue = 0;
}
