#pragma once
// The battle-log lines of the profession skills: the round prefix, the dictionary
// text of the line's key with its placeholders filled in order (a fighter as its
// name in its camp's colour, a number as a signed 32-bit integer, a text as it is) and, for attack
// lines, the text of the attack's result.
#include "battle/SMagicEffectContext.h"
#include "data/CInfoFormatter.h"

#include <cstdint>
#include <string>

class CBattle;
class CCharacter;

namespace SkillLog {

void Put(CInfoFormatter& fmt, const CCharacter* fighter);
inline void Put(CInfoFormatter& fmt, int32_t value)
{
    fmt << value;
}
inline void Put(CInfoFormatter& fmt, const char* text)
{
    fmt << text;
}
const char* Template(const char* key);
// Writes the prefix, the filled text and the suffix as one line.
void End(CBattle* battle, CInfoFormatter& fmt, const std::string& suffix);

} // namespace SkillLog

template <class... T> void WriteSkillLine(CBattle* battle, const char* key, const T&... values)
{
    if (!battle)
        return;
    CInfoFormatter fmt(SkillLog::Template(key));
    (SkillLog::Put(fmt, values), ...);
    SkillLog::End(battle, fmt, std::string());
}

// The attack line: caster, target and damage of the context, then the result text.
inline void WriteSkillAttackLine(const SMagicEffectContext& ctx, const char* key)
{
    if (!ctx.m_pBattle)
        return;
    CInfoFormatter fmt(SkillLog::Template(key));
    SkillLog::Put(fmt, ctx.m_pCaster);
    SkillLog::Put(fmt, ctx.m_pTarget);
    SkillLog::Put(fmt, ctx.m_nResultValue);
    SkillLog::End(ctx.m_pBattle, fmt, ctx.FormatAttackResultString());
}

// The lines of a damage-over-time buff: its damage when it is made, its start when
// it is added, nothing when it goes.
inline void WriteDamageOverTimeLine(
    const SMagicEffectContext& ctx, const char* damageKey, const char* startKey)
{
    if (ctx.m_nPhase == EFFECT_PHASE_MADE)
        WriteSkillLine(ctx.m_pBattle, damageKey, ctx.m_pTarget, ctx.m_nResultValue);
    else if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        WriteSkillLine(ctx.m_pBattle, startKey, ctx.m_pTarget);
}
