/*
 * Carries one effect application from its parameters to its results. The three phase methods
 * record the phase and hand this object to the effect found by ID, which can then run the log
 * handler and the pause through it.
 */
#include "battle/SMagicEffectContext.h"

#include "battle/CBattle.h"
#include "battle/CMagicEffect.h"
#include "data/CDictionary.h"

void SMagicEffectContext::MakeEffect()
{
    // Set before the lookup, so the effect and the log handler can tell the phases apart; an
    // unknown ID changes the phase only.
    m_nPhase = EFFECT_PHASE_MADE;
    if (CMagicEffect* effect = CMagicEffect::GetMagicEffectByID(m_nEffectID))
        effect->MakeEffect(*this);
}

void SMagicEffectContext::OnBuffAdded()
{
    m_nPhase = EFFECT_PHASE_ADDED;
    if (CMagicEffect* effect = CMagicEffect::GetMagicEffectByID(m_nEffectID))
        effect->OnBuffAdded(*this);
}

void SMagicEffectContext::OnBuffRemoved()
{
    m_nPhase = EFFECT_PHASE_REMOVED;
    if (CMagicEffect* effect = CMagicEffect::GetMagicEffectByID(m_nEffectID))
        effect->OnBuffRemoved(*this);
}

std::string SMagicEffectContext::FormatAttackResultString() const
{
    std::string text = " ";
    // A dodge wins over a critical: result flags 0x3 give the dodged text. A block adds no text.
    if (m_nResultFlags & ATTACK_FLAG_HIT_TEST)
        text += CDictionary::Inst().GetValueByKey("battle_info_dodged");
    else if (m_nResultFlags & ATTACK_FLAG_CRITICAL_TEST)
        text += CDictionary::Inst().GetValueByKey("battle_info_crit");
    return text;
}

int32_t* SMagicEffectContext::GetResultWord(int32_t index)
{
    switch (index) {
    case RESULT_WORD_FLAGS:
        // Callers get the word itself, so writing through the pointer changes the result.
        return reinterpret_cast<int32_t*>(&m_nResultFlags);
    case RESULT_WORD_VALUE:
        return &m_nResultValue;
    case RESULT_WORD_SECOND:
        return &m_nSecondValue;
    case RESULT_WORD_FOURTH:
        return reinterpret_cast<int32_t*>(&m_nResultWord);
    default:
        return nullptr;
    }
}

SMagicEffectContext* SMagicEffectContext::GetWatchedEffect() const
{
    return m_nEventArgKind == CHAR_EVENT_ARG_EFFECT ? static_cast<SMagicEffectContext*>(m_pEventArg) : nullptr;
}

SActionContext* SMagicEffectContext::GetWatchedAction() const
{
    return m_nEventArgKind == CHAR_EVENT_ARG_ACTION ? static_cast<SActionContext*>(m_pEventArg) : nullptr;
}

void SMagicEffectContext::CallbackAndPause()
{
    // The handler runs first, so its line precedes the pause and a change it makes to m_nPause
    // still counts.
    Callback();
    PauseBattle();
}

void SMagicEffectContext::Callback()
{
    if (m_pCallback)
        m_pCallback(*this);
}

void SMagicEffectContext::PauseBattle() const
{
    // The bare context of a reflected hit has no battle and no pause.
    if (m_nPause != 0 && m_pBattle)
        m_pBattle->Pause(m_nPause);
}
