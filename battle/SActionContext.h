#pragma once
// One use of an action: a turn's skill, a death skill, a counterattack, one run of
// a caster buff. Zero-filled on construction.
#include <cstdint>

class CBattle;
class CCharacter;
struct SMagicEffectContext;
struct SSubAction;

enum EResistResult : unsigned char
{
    RESIST_NOT_ROLLED = 0,
    RESIST_RESISTED = 1,
    RESIST_NOT_RESISTED = 2
};

struct SActionContext
{
    CBattle* m_pBattle = nullptr;
    CCharacter* m_pCaster = nullptr;
    CCharacter* m_pTarget = nullptr;
    const SSubAction* m_pCurSubAction = nullptr;
    CCharacter* m_pCurTarget = nullptr;
    // Set when a caster buff runs its step: that buff's effect is made instead.
    SMagicEffectContext* m_pRedirect = nullptr;
    uint32_t m_nFlags = 0;
    // Debuff-resistance results per battle slot, shared by the harmful steps of one use.
    unsigned char m_nResist[6] = {};
};
