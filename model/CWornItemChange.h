#pragma once
// The frame of an operation that changes what a piece of equipment adds to its
// wearer: the item comes off the wearer's fighter, changes, and goes back on,
// with the player's attribute notices held back while the player wears it. The
// caller sets the prop operation mode and pays before, and calls Finish once.
#include "CommonFile/CReference.h"
#include "model/EPlayerEvent.h"

class CCharacter;
class CPlayer;
class CPropEquipment;
class CPropPet;

class CWornItemChange
{
public:
    // Operations differ in whether the events come before the notices are
    // released or after.
    enum EOrder
    {
        EVENTS_THEN_UNLOCK,
        UNLOCK_THEN_EVENTS
    };

    // Takes the item off when it is worn.
    CWornItemChange(CPlayer& player, CPropEquipment& item);
    ~CWornItemChange();
    CWornItemChange(const CWornItemChange&) = delete;
    CWornItemChange& operator=(const CWornItemChange&) = delete;

    // Puts the item back on, fires the item's event (and its pet's) and releases
    // the notices, in the order given.
    void Finish(EOrder order, EPlayerEvent event = PLAYER_EVENT_PROP_CHANGED);

    // The fighter wearing the item, null when it is not worn.
    static CCharacter* GetWearer(CPlayer& player, const CPropEquipment& item);
    // The pet wearing the item, null when it is not worn or the player wears it.
    static CPropPet* GetWearingPet(CPlayer& player, const CPropEquipment& item);
    // The item's event, then its pet's when a pet wears it.
    static void FireChanged(CPlayer& player, CPropEquipment& item, EPlayerEvent event);

private:
    CPlayer& m_Player;
    CReference<CPropEquipment> m_pItem; // an operation may release it meanwhile
    CCharacter* m_pWearer = nullptr;
    bool m_bLocked = false;
    bool m_bFinished = false;
};
