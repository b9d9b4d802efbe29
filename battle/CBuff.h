#pragma once
// A lasting effect that a step puts on a fighter. It keeps a copy of the step and a
// ready-filled effect context, takes effect each turn of its holder, on a character
// event of its holder, or once when it ends, and holds a special state meanwhile.
//
// A buff can be removed while its own code runs (its effect removes it, or an event
// it fires does). It is then only unlinked and marked; the object is freed when the
// outermost of its running operations returns, so none of them writes freed memory.
#include "CommonFile/CTrigger.h"
#include "battle/SMagicEffectContext.h"
#include "battle/SSubAction.h"
#include "battle/TListLink.h"

class CCharacter;

class CBuff : public CTrigger, public SMagicEffectContext
{
public:
    // Keeps a buff alive while something is running on it.
    class CHold
    {
    public:
        explicit CHold(CBuff* buff)
            : m_pBuff(buff)
        {
            ++m_pBuff->m_nHolds;
        }
        ~CHold()
        {
            if (--m_pBuff->m_nHolds == 0 && m_pBuff->m_bRemoved)
                delete m_pBuff;
        }
        CHold(const CHold&) = delete;
        CHold& operator=(const CHold&) = delete;

    private:
        CBuff* m_pBuff;
    };

    // Turns, special state, kind and trigger come from the step; added this turn.
    explicit CBuff(const SSubAction& step);
    ~CBuff() override;

    void Run(void* arg) override;
    void OnTurn();
    void Check();
    void BuffEffect(SMagicEffectContext& ctx);

    // Frees the buff, or marks it for freeing when its own code is running.
    void Destroy();
    bool IsRemoved() const { return m_bRemoved; }

    CCharacter* GetHolder() const { return m_pHolder; }
    void SetHolder(CCharacter* holder) { m_pHolder = holder; }
    const SSubAction& GetStep() const { return m_Step; }
    unsigned char GetKind() const { return m_nKind; }
    unsigned char GetSpecialState() const { return m_nSpecialState; }
    unsigned char GetTriggerEvent() const { return m_nTriggerEvent; }
    unsigned char GetTurnsLeft() const { return m_nTurnsLeft; }

    TListLink<CBuff>& GetLink() { return m_Link; }

private:
    CCharacter* m_pHolder = nullptr;
    unsigned char m_nTurnsLeft;
    unsigned char m_nSpecialState;
    unsigned char m_nKind;
    unsigned char m_nTriggerEvent;
    unsigned char m_nTriggersLeft;
    unsigned char m_nAddedThisTurn = 1;
    SSubAction m_Step;
    TListLink<CBuff> m_Link { this };
    unsigned int m_nHolds = 0;
    bool m_bRemoved = false;
};
