/*
 * Lets the caster's MP pay for part or all of what a watched effect has produced, lowering that
 * effect's result word in place.
 */
#include "battle/CMagicEffectManaShield.h"

#include "battle/CCharacter.h"
#include "battle/ECharEvent.h"
#include "CommonFile/TriggerData.h"

void CMagicEffectManaShield::MakeEffect(SMagicEffectContext& ctx)
{
    CCharacter* caster = ctx.m_pCaster;
    if (!ctx.m_pTarget || !ctx.m_pTarget->IsAlive() || !caster)
        return;
    SMagicEffectContext* watched = ctx.GetWatchedEffect();
    if (!watched || (ctx.m_nParam[0] != 0 && ctx.m_nParam[0] != watched->m_nEffectID))
        return;
    int32_t* word = watched->GetResultWord(ctx.m_nParam[1]);
    if (!word)
        return;
    // 64-bit: MP times a ratio of 50000 passes 32 bits above 42,949 MP.
    const int64_t mp = caster->GetAttr(CHAR_ATTR_MP);
    // With 200 MP and a ratio of 5000 the capacity is 100. A word of 250 drops to 150 and costs
    // all 200 MP; a word of 60 drops to 0 and costs 60 * 10000 / 5000 = 120 MP.
    const int64_t capacity = mp * ctx.m_nParam[2] / 10000;
    if (capacity <= 0)
        return;
    int64_t absorbed;
    int64_t spent;
    if (*word > capacity) {
        *word = static_cast<int32_t>(*word - capacity);
        absorbed = capacity;
        spent = mp;
    } else {
        absorbed = *word;
        *word = 0;
        // capacity > 0 with mp > 0 means the ratio is above 0 as well.
        spent = absorbed * 10000 / ctx.m_nParam[2];
    }
    caster->GetAllAttrs()[CHAR_ATTR_MP].ModifyCurValue(static_cast<int32_t>(-spent));
    caster->Trigger(CHAR_EVENT_MP_CHANGED, ToTriggerData(static_cast<int>(CHAR_ATTR_MP)));
    ctx.m_nResultValue = static_cast<int32_t>(absorbed);
    ctx.CallbackAndPause();
}
