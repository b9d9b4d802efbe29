#pragma once
// Builds a profession skill's step from one row of its step table: identity, effect,
// kind, targets, the four parameters, timing, flags and the bolt and effect pauses.
// Effect files and the buff-effect pauses are set on the result where a row has them.
#include "battle/SSubAction.h"

#include <cstdint>

// The timing word from its four bytes: duration in turns, special state held,
// event listened to, firings before removal.
constexpr uint32_t SkillTiming(uint32_t turns, uint32_t state = 0, uint32_t event = 0, uint32_t count = 0)
{
    return turns | state << 8 | event << 16 | count << 24;
}

inline SSubAction SkillStep(unsigned short buffId, unsigned short buffLevel, unsigned short effectId,
    unsigned char kind, unsigned char selection, int32_t p0, int32_t p1, int32_t p2, int32_t p3,
    uint32_t timing, uint32_t flags, uint32_t boltTime, uint32_t effectPause, TMagicEffectCallback handler)
{
    SSubAction step;
    step.m_nBuffID = buffId;
    step.m_nBuffLevel = buffLevel;
    step.m_nEffectID = effectId;
    step.m_nKind = kind;
    step.m_nTargetSelection = selection;
    step.m_nParam[0] = p0;
    step.m_nParam[1] = p1;
    step.m_nParam[2] = p2;
    step.m_nParam[3] = p3;
    step.m_nTiming = timing;
    step.m_nFlags = flags;
    step.m_nBoltTime = boltTime;
    step.m_nEffectPause = effectPause;
    step.m_pHandler = handler;
    return step;
}

// A harmful buff that hurts its bearer at the start of each of its turns by share
// in 1/10000 of its current HP: a hit that cannot miss, be critical, blocked or
// countered, and that fires character event 1. The buff effect plays from the
// caster to the bearer with a 200 ms pause before, 800 ms after each hit.
inline SSubAction DamageOverTimeStep(unsigned short buffId, unsigned short buffLevel, int32_t share,
    uint32_t turns, const char* buffFx, TMagicEffectCallback handler)
{
    SSubAction step = SkillStep(buffId, buffLevel, 3, SUB_ACTION_TARGET_TURN, 1, share, 0, 0, 0x10000,
        SkillTiming(turns), 0x10008, 0, 0, handler);
    step.m_nBuffFxPause = 200;
    step.m_nAlternatePause = 800;
    step.m_strBuffFx = buffFx;
    return step;
}

// A harmful buff that only holds a special state (a stun, a silence) on the
// action's target, with its buff effect played at the start of each of the
// bearer's turns between a 200 ms and an 800 ms pause.
inline SSubAction StateStep(unsigned short buffId, unsigned short buffLevel, uint32_t turns, uint32_t state,
    const char* buffFx, TMagicEffectCallback handler)
{
    SSubAction step = SkillStep(buffId, buffLevel, 1, SUB_ACTION_TARGET_TURN, 1, 0, 0, 0, 0,
        SkillTiming(turns, state), 0x10008, 0, 0, handler);
    step.m_nBuffFxPause = 200;
    step.m_nAlternatePause = 800;
    step.m_strBuffFx = buffFx;
    return step;
}

// The extra strike two of the sorceress's skills make at a frozen target: an instant
// hit of the action's target, with the frost hit effect.
inline SSubAction FrozenTargetStrike(unsigned short buffId, unsigned short buffLevel, TMagicEffectCallback handler)
{
    SSubAction step
        = SkillStep(buffId, buffLevel, 2, SUB_ACTION_INSTANT, 1, 5000, 0, 0, -1, 0, 0x10001, 400, 0, handler);
    step.m_strHitFx = "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb";
    return step;
}
