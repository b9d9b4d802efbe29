#include "battle/CMagicEffectReflect.h"

#include "battle/CCharacter.h"
#include "data/FloatTruncation.h"

void CMagicEffectReflect::MakeEffect(SMagicEffectContext& ctx)
{
    // A reflection is never reflected again, so two reflecting fighters do not bounce.
    const SMagicEffectContext* watched = ctx.GetWatchedEffect();
    if (watched && watched->m_nEffectID == GetID())
        return;
    int32_t* word = ctx.GetWatchedWord();
    if (!word)
        return;
    const float v = static_cast<float>(*word);
    const int32_t reflected = TruncToInt32(v * static_cast<float>(ctx.m_nParam[2]) / 10000.0f);
    *word = TruncToInt32(v * static_cast<float>(ctx.m_nParam[3]) / 10000.0f);
    ctx.m_nResultFlags = 0;
    ctx.m_nResultValue = reflected;
    ctx.m_nSecondValue = 0;
    if (reflected > 0)
        ctx.m_pTarget->Damage(reflected, &ctx);
}
