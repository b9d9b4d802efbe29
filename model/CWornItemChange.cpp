/*
 * Brackets a change to an item: construction takes it off the fighter wearing it, the caller
 * alters it, and Finish puts it back on that same fighter and fires the change events. The fighter
 * found at construction is kept for the way back, so it must outlive this object. The attribute
 * lock is taken only when the player wears the item, not when a pet does.
 */
#include "model/CWornItemChange.h"

#include "battle/CPetCharacter.h"
#include "battle/CPlayerCharacter.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropPet.h"
#include "model/SPropChangeEvent.h"

CWornItemChange::CWornItemChange(CPlayer& player, CPropEquipment& item)
    : m_Player(player)
    , m_pItem(&item)
{
    m_pWearer = GetWearer(player, item);
    if (!m_pWearer)
        return;
    if (!GetWearingPet(player, item)) {
        m_bLocked = true;
        player.LockAttr(true);
    }
    item.TakeOff(m_pWearer);
}

CWornItemChange::~CWornItemChange()
{
    // Every path finishes; this only keeps the wearer whole if one does not.
    if (!m_bFinished) {
        if (m_pWearer)
            m_pItem->PutOn(m_pWearer);
        if (m_bLocked)
            m_Player.LockAttr(false);
    }
}

void CWornItemChange::Finish(EOrder order, EPlayerEvent event)
{
    // A second call does nothing, so the item is not put on twice and the lock is not released
    // twice.
    if (m_bFinished)
        return;
    // Set before the events go out, so a handler that reaches Finish again returns at once.
    m_bFinished = true;
    if (m_pWearer)
        m_pItem->PutOn(m_pWearer);
    if (order == UNLOCK_THEN_EVENTS && m_bLocked)
        m_Player.LockAttr(false);
    FireChanged(m_Player, *m_pItem, event);
    if (order == EVENTS_THEN_UNLOCK && m_bLocked)
        m_Player.LockAttr(false);
}

CCharacter* CWornItemChange::GetWearer(CPlayer& player, const CPropEquipment& item)
{
    if (!item.IsEquipped() || !item.IsEquip())
        return nullptr;
    if (CPropPet* pet = GetWearingPet(player, item))
        return pet->GetCharacter();
    // Only an item in the player's own slot is on the player's fighter: taking
    // off anything else would take away what was never added.
    const unsigned char slot = static_cast<unsigned char>(item.GetType() - PROP_TYPE_WEAPON);
    if (item.GetEquipPetIndex() == CPropEquipment::WEARER_PLAYER && player.GetEquipment(slot) == &item)
        return player.GetCharacter();
    return nullptr;
}

CPropPet* CWornItemChange::GetWearingPet(CPlayer& player, const CPropEquipment& item)
{
    if (!item.IsEquipped() || !item.IsEquip() || item.GetEquipPetIndex() == CPropEquipment::WEARER_PLAYER)
        return nullptr;
    CPropPet* pet = player.GetPet(item.GetEquipPetIndex());
    // A weapon (4) gives slot 0, a foot item (13) slot 9.
    const unsigned int slot = item.GetType() - PROP_TYPE_WEAPON;
    // The slot must hold this very object; a pet index alone does not prove the item is worn.
    return pet && pet->GetAllEquipments()[slot].GetPtr() == &item ? pet : nullptr;
}

void CWornItemChange::FireChanged(CPlayer& player, CPropEquipment& item, EPlayerEvent event)
{
    SPropChangeEvent e;
    e.m_pProp = &item;
    e.m_nKind = PROP_CHANGE_CHANGED;
    e.m_nSource = PROP_SOURCE_OTHER;
    player.Trigger(event, &e);
    // Looked up after the first event, so the pet's event follows where the item is by then.
    if (CPropPet* pet = GetWearingPet(player, item)) {
        SPropChangeEvent p;
        p.m_pProp = pet;
        p.m_nKind = PROP_CHANGE_CHANGED;
        p.m_nSource = PROP_SOURCE_OTHER;
        player.Trigger(event, &p);
    }
}
