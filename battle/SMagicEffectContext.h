#pragma once
// One application of a magic effect: who acts on whom with which parameters, the
// results the effect leaves, and the battle-log callback. A buff keeps one for its
// whole life; an instant step fills a fresh one per target.
#include "battle/ECharEventArg.h"

#include <cstdint>
#include <string>

class CBattle;
class CCharacter;
struct SActionContext;
struct SMagicEffectContext;

using TMagicEffectCallback = void (*)(SMagicEffectContext&);

enum EMagicEffectPhase : unsigned char
{
    EFFECT_PHASE_MADE = 0,
    EFFECT_PHASE_ADDED = 1,
    EFFECT_PHASE_REMOVED = 2
};

// Attack flags of parameter 3 and, after the tests, of the result flags.
enum EAttackFlag : uint32_t
{
    ATTACK_FLAG_HIT_TEST = 0x1, // result: dodged
    ATTACK_FLAG_CRITICAL_TEST = 0x2, // result: critical
    ATTACK_FLAG_BLOCK_TEST = 0x4, // result: blocked
    ATTACK_FLAG_COUNTERATTACK = 0x8,
    ATTACK_FLAG_LIFE_LEECH = 0x10,
    ATTACK_FLAG_REFLECTION = 0x20,
    ATTACK_FLAG_HIT_EVENT = 0x10000,
    ATTACK_FLAG_ATTACK_EVENTS = 0x20000
};

// Action flags: a step turned back by a reflect-action buff, a counterattack.
enum EActionFlag : uint32_t
{
    ACTION_FLAG_REFLECTED = 0x1,
    ACTION_FLAG_COUNTERATTACK = 0x2
};

// Index of a result word, as effect parameters name them.
enum EResultWord : int
{
    RESULT_WORD_FLAGS = 0,
    RESULT_WORD_VALUE = 1,
    RESULT_WORD_SECOND = 2,
    RESULT_WORD_FOURTH = 3
};

struct SMagicEffectContext
{
    unsigned short m_nEffectID = 0;
    CBattle* m_pBattle = nullptr;
    CCharacter* m_pTarget = nullptr;
    CCharacter* m_pCaster = nullptr;
    uint32_t m_nFlags = 0;
    int32_t m_nParam[4] = {};
    uint32_t m_nResultFlags = 0;
    int32_t m_nResultValue = 0;
    int32_t m_nSecondValue = 0;
    uint32_t m_nResultWord = 0;
    unsigned char m_nPhase = EFFECT_PHASE_MADE;
    unsigned short m_nApplyCount = 0;
    uint32_t m_nPause = 0;
    TMagicEffectCallback m_pCallback = nullptr;
    // The data of the character event that made an event buff act, and what it is.
    void* m_pEventArg = nullptr;
    ECharEventArg m_nEventArgKind = CHAR_EVENT_ARG_NONE;

    void MakeEffect();
    void OnBuffAdded();
    void OnBuffRemoved();

    // " " and the dodged or critical text, or " " alone.
    std::string FormatAttackResultString() const;

    // The result word an effect parameter names, null for an index outside 0 to 3.
    int32_t* GetResultWord(int32_t index);
    // The event data when it is an effect context, else null.
    SMagicEffectContext* GetWatchedEffect() const;
    // The event data when it is an action context, else null.
    SActionContext* GetWatchedAction() const;

    // The step's battle-log handler, when set; then the pause, when not 0.
    void CallbackAndPause();
    void Callback();
    void PauseBattle() const;
};
