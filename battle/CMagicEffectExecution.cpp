#include "battle/CMagicEffectExecution.h"

#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "data/FloatTruncation.h"

void CMagicEffectExecution::MakeEffect(SMagicEffectContext& ctx)
{
    CCharacter* target = ctx.m_pTarget;
    if (!target || !target->IsAlive() || !ctx.m_pBattle)
        return;
    // Multiply first, then divide: the server's order.
    const uint32_t threshold = TruncToUint32(
        static_cast<float>(target->GetMaxHp()) * static_cast<float>(ctx.m_nParam[0]) / 10000.0f);
    const uint32_t flags = static_cast<uint32_t>(ctx.m_nParam[3]);
    // Alive, so the HP is above 0 and compares as unsigned.
    if (static_cast<uint32_t>(target->GetAttr(CHAR_ATTR_HP)) <= threshold
        && ctx.m_pBattle->GetRand().Rand<int>(0, 10000) < ctx.m_nParam[1]) {
        ctx.m_nResultFlags = flags & ~ATTACK_FLAG_HIT_TEST;
        target->Kill(&ctx);
        return;
    }
    ctx.m_nResultFlags = flags;
    ctx.CallbackAndPause();
}
