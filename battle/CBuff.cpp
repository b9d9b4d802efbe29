/*
 * Runs a buff's effect, from OnTurn for the turn kinds or from Run when it is fired as a trigger.
 * Both go through BuffEffect, which performs the whole step or applies the effect context it is
 * given. Check counts turns and Run counts firings, and the counter that reaches zero has the
 * holder remove the buff. Effects can lead back to Destroy, so OnTurn and Run take a hold first.
 */
#include "battle/CBuff.h"

#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/ECharEvent.h"
#include "battle/SActionContext.h"

namespace {

bool IsEventKind(unsigned char kind)
{
    return kind == SUB_ACTION_TARGET_EVENT || kind == SUB_ACTION_CASTER_EVENT;
}

} // namespace

// m_nTiming packs four bytes, lowest first: 0x05020103 gives 3 turns and special state 1, and for
// the two event kinds also event 2 and 5 firings.
CBuff::CBuff(const SSubAction& step)
    : m_nTurnsLeft(static_cast<unsigned char>(step.m_nTiming))
    , m_nSpecialState(static_cast<unsigned char>(step.m_nTiming >> 8))
    , m_nKind(step.m_nKind)
    , m_nTriggerEvent(IsEventKind(step.m_nKind) ? static_cast<unsigned char>(step.m_nTiming >> 16) : 0)
    , m_nTriggersLeft(IsEventKind(step.m_nKind) ? static_cast<unsigned char>(step.m_nTiming >> 24) : 0)
    , m_Step(step)
{
}

CBuff::~CBuff() = default;

void CBuff::Destroy()
{
    m_Link.RemoveFrom();
    Unregister();
    m_bRemoved = true;
    if (m_nHolds == 0)
        delete this;
}

void CBuff::OnTurn()
{
    CHold hold(this);
    m_nAddedThisTurn = 0;
    if (m_nKind == SUB_ACTION_TARGET_TURN || m_nKind == SUB_ACTION_CASTER_TURN) {
        BuffEffect(*this);
        ++m_nApplyCount;
    }
}

void CBuff::Check()
{
    // A buff that has not been through OnTurn does not age yet, and one created with 0 turns has
    // no turn limit. No hold is taken here, so the removal may free the buff and must stay the
    // last step.
    if (m_nAddedThisTurn || m_nTurnsLeft == 0)
        return;
    if (--m_nTurnsLeft == 0 && m_pHolder)
        m_pHolder->RemoveBuffByID(m_Step.m_nBuffID);
}

void CBuff::Run(void* arg)
{
    CHold hold(this);
    // The effect works on a copy, so the event argument and a changed target do not stay in the
    // buff; only the results are copied back.
    SMagicEffectContext copy = *this;
    copy.m_pEventArg = arg;
    copy.m_nEventArgKind = GetCharEventArg(m_nTriggerEvent);

    if (m_Step.m_nTargetSelection == 8) {
        if (!arg)
            return;
        // The other party of the event; only a context argument names one.
        switch (copy.m_nEventArgKind) {
        case CHAR_EVENT_ARG_EFFECT: {
            const SMagicEffectContext* e = static_cast<const SMagicEffectContext*>(arg);
            const bool caster = m_nTriggerEvent == 1 || m_nTriggerEvent == 2 || m_nTriggerEvent == 6
                || m_nTriggerEvent == 8 || m_nTriggerEvent == 10;
            copy.m_pTarget = caster ? e->m_pCaster : e->m_pTarget;
            break;
        }
        case CHAR_EVENT_ARG_ACTION:
            copy.m_pTarget = static_cast<const SActionContext*>(arg)->m_pCaster;
            break;
        default:
            break;
        }
    }

    BuffEffect(copy);
    m_nResultFlags = copy.m_nResultFlags;
    m_nResultValue = copy.m_nResultValue;
    m_nSecondValue = copy.m_nSecondValue;
    m_nResultWord = copy.m_nResultWord;
    ++m_nApplyCount;

    // A buff its own effect removed is not counted down, and 0 means no limit on firings. With 1
    // left, this firing is the last.
    if (m_bRemoved || m_nTriggersLeft == 0)
        return;
    if (--m_nTriggersLeft == 0 && m_pHolder)
        m_pHolder->RemoveBuffByID(m_Step.m_nBuffID);
}

void CBuff::BuffEffect(SMagicEffectContext& ctx)
{
    if (SSubAction::IsCasterBuff(m_nKind)) {
        SActionContext action;
        action.m_pBattle = ctx.m_pBattle;
        action.m_pCaster = ctx.m_pCaster;
        action.m_pTarget = ctx.m_pTarget;
        action.m_pRedirect = &ctx;
        m_Step.Do(action);
        return;
    }
    // Without a battle the effect still applies, just with nothing shown. The pause comes before
    // MakeEffect, so the picture gets its time first.
    if (ctx.m_pBattle) {
        ctx.m_pBattle->PlayFx(ctx.m_pCaster, m_pHolder, m_Step.m_strBuffFx.c_str());
        if (m_Step.m_nBuffFxPause != 0)
            ctx.m_pBattle->Pause(m_Step.m_nBuffFxPause);
    }
    ctx.MakeEffect();
}
