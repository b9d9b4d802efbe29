/*
 * Rewrites a watched effect's result word, but passes the change through this effect's own
 * callback before storing it.
 */
#include "battle/CMagicEffectModifyEffectResult.h"

#include "battle/BattleMath.h"
#include "battle/CCharacter.h"
#include "data/FloatTruncation.h"

void CMagicEffectModifyEffectResult::MakeEffect(SMagicEffectContext& ctx)
{
    if (!ctx.m_pTarget || !ctx.m_pTarget->IsAlive())
        return;
    SMagicEffectContext* watched = ctx.GetWatchedEffect();
    if (!watched || (ctx.m_nParam[0] != 0 && ctx.m_nParam[0] != watched->m_nEffectID))
        return;
    int32_t* word = watched->GetResultWord(ctx.m_nParam[1]);
    if (!word)
        return;
    const int32_t v = *word;
    int32_t next;
    // Parameter 3 picks the mode. In the scaling mode a word of 200 with parameter 2 at 5000
    // becomes 200 * 1.5 = 300, a change of 100.
    if (ctx.m_nParam[3] == 0)
        next = ctx.m_nParam[2];
    else if (ctx.m_nParam[3] == 1)
        next = WrapAdd(v, ctx.m_nParam[2]);
    else
        next = TruncToInt32(static_cast<float>(v) * (static_cast<float>(ctx.m_nParam[2]) * 0.0001f + 1.0f));
    ctx.m_nResultFlags = static_cast<uint32_t>(next) - static_cast<uint32_t>(v);
    ctx.CallbackAndPause();
    // The handler may still have adjusted the change.
    *word = static_cast<int32_t>(static_cast<uint32_t>(v) + ctx.m_nResultFlags);
}
