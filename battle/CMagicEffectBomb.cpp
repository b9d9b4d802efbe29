#include "battle/CMagicEffectBomb.h"

#include "battle/BattleMath.h"
#include "data/FloatTruncation.h"

void CMagicEffectBomb::OnBuffAdded(SMagicEffectContext& ctx)
{
    ctx.m_nResultValue = 0;
    ctx.CallbackAndPause();
}

void CMagicEffectBomb::MakeEffect(SMagicEffectContext& ctx)
{
    int32_t* word = ctx.GetWatchedWord();
    if (!word)
        return;
    const int32_t share
        = TruncToInt32(static_cast<float>(*word) * static_cast<float>(ctx.m_nParam[2]) / 10000.0f);
    ctx.m_nResultValue = WrapAdd(ctx.m_nResultValue, share);
    ctx.m_nResultFlags = 0;
    ctx.m_nSecondValue = 0;
}
