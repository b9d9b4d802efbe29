#include "battle/CMagicEffectManaRestore.h"

#include "battle/CCharacter.h"
#include "battle/ECharEvent.h"
#include "CommonFile/TriggerData.h"

void CMagicEffectManaRestore::MakeEffect(SMagicEffectContext& ctx)
{
    // A dead target is restored as well.
    CCharacter* target = ctx.m_pTarget;
    if (!target)
        return;
    // 64-bit product, so a large MP pool times the share cannot overflow.
    const int32_t amount = static_cast<int32_t>(static_cast<int64_t>(target->GetMaxMp()) * ctx.m_nParam[0] / 10000);
    target->GetAllAttrs()[CHAR_ATTR_MP].ModifyCurValue(amount);
    target->Trigger(CHAR_EVENT_MP_CHANGED, ToTriggerData(static_cast<int>(CHAR_ATTR_MP)));
    ctx.m_nResultFlags = static_cast<uint32_t>(amount);
    ctx.CallbackAndPause();
}
