/*
 * Applies an attribute change when the buff arrives and the negated amount when it goes, so the
 * two calls must come in pairs with the same parameters for the attribute to return.
 */
#include "battle/CMagicEffectModifyAttr.h"

#include "battle/BattleMath.h"
#include "battle/CCharacter.h"

void CMagicEffectModifyAttr::OnBuffAdded(SMagicEffectContext& ctx)
{
    if (ctx.m_pTarget)
        ctx.m_pTarget->ModifyAttr(static_cast<ECharAttribute>(ctx.m_nParam[0]), ctx.m_nParam[1],
            static_cast<EAttributeModifyType>(ctx.m_nParam[2]));
    ctx.CallbackAndPause();
}

void CMagicEffectModifyAttr::OnBuffRemoved(SMagicEffectContext& ctx)
{
    if (ctx.m_pTarget)
        ctx.m_pTarget->ModifyAttr(static_cast<ECharAttribute>(ctx.m_nParam[0]), WrapNeg(ctx.m_nParam[1]),
            static_cast<EAttributeModifyType>(ctx.m_nParam[2]));
    ctx.Callback();
}
