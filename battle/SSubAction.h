#pragma once
// One step of an action: shows its effects, selects its targets and applies one
// magic effect to each, at once or as a buff on the target or the caster.
#include "battle/SMagicEffectContext.h"

#include <cstdint>
#include <string>

class CCharacter;
struct SActionContext;

// Step flags.
enum ESubActionFlag : uint32_t
{
    SUB_ACTION_ATTACK = 0x1,
    SUB_ACTION_NON_ATTACK = 0x2,
    SUB_ACTION_BENEFICIAL = 0x4,
    SUB_ACTION_HARMFUL = 0x8
};

// Step kinds: 0 instant; 1 to 3 a buff on the target, 4 to 6 on the caster;
// per turn, on an event, once when removed.
enum ESubActionKind : unsigned char
{
    SUB_ACTION_INSTANT = 0,
    SUB_ACTION_TARGET_TURN = 1,
    SUB_ACTION_TARGET_EVENT = 2,
    SUB_ACTION_TARGET_REMOVED = 3,
    SUB_ACTION_CASTER_TURN = 4,
    SUB_ACTION_CASTER_EVENT = 5,
    SUB_ACTION_CASTER_REMOVED = 6
};

struct SSubAction
{
    unsigned short m_nBuffID = 0;
    unsigned short m_nBuffLevel = 0;
    unsigned short m_nEffectID = 0;
    unsigned char m_nKind = SUB_ACTION_INSTANT;
    unsigned char m_nTargetSelection = 0;
    int32_t m_nParam[4] = {};
    // Byte 0 duration in turns, 1 special state, 2 trigger event, 3 trigger count.
    uint32_t m_nTiming = 0;
    uint32_t m_nFlags = 0;
    uint32_t m_nBoltTime = 0;
    uint32_t m_nEffectPause = 0;
    std::string m_strCastFx;
    std::string m_strBigFx;
    std::string m_strBoltFx;
    std::string m_strHitFx;
    unsigned char m_nReverse = 0;
    uint32_t m_nBuffFxPause = 0;
    uint32_t m_nAlternatePause = 0;
    std::string m_strBuffFx;
    TMagicEffectCallback m_pHandler = nullptr;

    static bool IsCasterBuff(unsigned char kind) { return kind >= SUB_ACTION_CASTER_TURN && kind <= SUB_ACTION_CASTER_REMOVED; }
    static bool IsTargetBuff(unsigned char kind) { return kind >= SUB_ACTION_TARGET_TURN && kind <= SUB_ACTION_TARGET_REMOVED; }

    void Do(SActionContext& ctx) const;
    void ApplyMagicEffect(SActionContext& ctx, CCharacter* target) const;

private:
    void FillContext(SMagicEffectContext& e, const SActionContext& ctx, CCharacter* target) const;
    // The debuff-resistance roll, made once per fighter per action context; true when resisted.
    bool Resists(SActionContext& ctx, CCharacter* target) const;
    void AddBuff(SActionContext& ctx, CCharacter* target) const;
};
