// The buff list of a fighter.
#include "battle/CBuff.h"
#include "battle/CCharacter.h"
#include "battle/ECharEvent.h"
#include "engine/CLogger.h"

bool CCharacter::AddBuff(CBuff* buff)
{
    // The list is full: the refused buff is destroyed here before any counter, state or
    // registration is touched, so after a false return the caller must let go of the pointer.
    if (m_nBuffCounter >= MAX_BUFFS) {
        buff->Destroy();
        return false;
    }
    ++m_nBuffCounter;
    Insert_Buff(buff);
    if (buff->GetSpecialState() != 0)
        AddSpecialState(buff->GetSpecialState());
    if (buff->GetKind() == SUB_ACTION_TARGET_EVENT || buff->GetKind() == SUB_ACTION_CASTER_EVENT)
        Register(buff->GetTriggerEvent(), buff);
    // Must come before OnBuffAdded: RemoveBuff refuses a buff whose holder is not this fighter, so
    // nothing could take the buff off again during that call.
    buff->SetHolder(this);
    buff->OnBuffAdded();
    return true;
}

void CCharacter::RemoveBuff(CBuff* buff)
{
    if (buff->GetHolder() != this || buff->IsRemoved()) {
        // Only the holder removes its buffs; anything else is a programming error,
        // refused rather than corrupting another fighter's list.
        CLogger::Inst().Print("Remove Buff Error");
        return;
    }
    // The hold lasts to the end of the method, spanning the closing effect, the state change,
    // OnBuffRemoved and Destroy, which all still work on this buff.
    CBuff::CHold hold(buff);
    const unsigned char kind = buff->GetKind();
    if (kind == SUB_ACTION_TARGET_REMOVED || kind == SUB_ACTION_CASTER_REMOVED)
        buff->BuffEffect(*buff);
    else if (kind == SUB_ACTION_TARGET_EVENT || kind == SUB_ACTION_CASTER_EVENT)
        buff->Unregister();
    if (buff->GetSpecialState() != 0)
        RemoveSpecialState(buff->GetSpecialState());
    buff->OnBuffRemoved();
    buff->Destroy();
}

void CCharacter::RemoveBuffByID(unsigned short buffId)
{
    // Takes off every buff with this id, whatever its level. The IsRemoved test skips those
    // already gone, which RemoveBuff would log as an error.
    WalkBuffs([this, buffId](CBuff* buff) {
        if (buff->GetStep().m_nBuffID == buffId && !buff->IsRemoved())
            RemoveBuff(buff);
    });
}

unsigned short CCharacter::RemoveOneBuff(bool friendly)
{
    // The mask is the opposite of the flag: friendly help strips something harmful, a hostile
    // strip takes something beneficial.
    const uint32_t mask = friendly ? SUB_ACTION_HARMFUL : SUB_ACTION_BENEFICIAL;
    for (TListLink<CBuff>* link = m_pBuffs; link; link = link->Next()) {
        CBuff* buff = link->GetOwner();
        if (buff && (buff->GetStep().m_nFlags & mask)) {
            const unsigned short id = buff->GetStep().m_nBuffID;
            // The first match only supplies the id; all buffs sharing it go. Returning at once
            // means the link is not followed after the list has changed.
            RemoveBuffByID(id);
            return id;
        }
    }
    return 0;
}

bool CCharacter::HasBuff(unsigned short buffId, unsigned short level) const
{
    for (TListLink<CBuff>* link = m_pBuffs; link; link = link->Next()) {
        const CBuff* buff = link->GetOwner();
        if (buff && buff->GetStep().m_nBuffID == buffId && buff->GetStep().m_nBuffLevel == level)
            return true;
    }
    return false;
}

CBuff* CCharacter::GetFirstBuff() const
{
    for (TListLink<CBuff>* link = m_pBuffs; link; link = link->Next()) {
        if (CBuff* buff = link->GetOwner())
            return buff;
    }
    return nullptr;
}

void CCharacter::Insert_Buff(CBuff* buff)
{
    buff->GetLink().InsertTo(m_pBuffs);
}
