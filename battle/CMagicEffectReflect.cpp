/*
 * Splits a watched result word into two independent shares, one dealt as damage and one left in
 * the word.
 */
#include "battle/CMagicEffectReflect.h"

#include "battle/CCharacter.h"
#include "data/FloatTruncation.h"

void CMagicEffectReflect::MakeEffect(SMagicEffectContext& ctx)
{
    if (!ctx.m_pTarget || !ctx.m_pTarget->IsAlive())
        return;
    SMagicEffectContext* watched = ctx.GetWatchedEffect();
    // A reflection is never reflected again, so two reflecting fighters do not bounce.
    if (!watched || watched->m_nEffectID == GetID())
        return;
    if (ctx.m_nParam[0] != 0 && ctx.m_nParam[0] != watched->m_nEffectID)
        return;
    int32_t* word = watched->GetResultWord(ctx.m_nParam[1]);
    if (!word)
        return;
    // Read once before the word is overwritten, so both shares come from the original. A word of
    // 200 with shares 3000 and 5000 deals 60 and keeps 100.
    const float v = static_cast<float>(*word);
    const int32_t reflected = TruncToInt32(v * static_cast<float>(ctx.m_nParam[2]) / 10000.0f);
    *word = TruncToInt32(v * static_cast<float>(ctx.m_nParam[3]) / 10000.0f);
    ctx.m_nResultFlags = 0;
    ctx.m_nResultValue = reflected;
    ctx.m_nSecondValue = 0;
    if (reflected > 0)
        ctx.m_pTarget->Damage(reflected, &ctx);
}
