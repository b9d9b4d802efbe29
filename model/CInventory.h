#pragma once
// An ordered row of item slots with an id. It holds one reference to each item in
// it and is the only writer of the items' back references (owner and position).
// Capacity is the caller's: it never grows by itself.
#include "CommonFile/CReference.h"
#include "model/CProp.h"

#include <cstdint>
#include <vector>

class CInventory
{
public:
    static constexpr unsigned short NO_SLOT = 65535;

    CInventory() = default;
    ~CInventory();
    CInventory(const CInventory&) = delete;
    CInventory& operator=(const CInventory&) = delete;

    void SetID(unsigned short id) { m_nID = static_cast<uint8_t>(id); }
    unsigned char GetID() const { return m_nID; }
    // Removing an item then closes the gap with the last item.
    void SetAutoCompact(bool on) { m_bAutoCompact = on; }

    // New slots are empty; dropped slots release their items, which then lie in
    // no inventory.
    void Extend(unsigned short size);
    unsigned short GetSize() const { return static_cast<unsigned short>(m_Slots.size()); }
    const std::vector<CReference<CProp>>& GetAllProps() const { return m_Slots; }
    // The items held. A walk over GetAllProps() for the items can stop once it has met
    // this many: a bag may have 65,535 slots and only a few items.
    unsigned short GetUseSize() const { return m_nItems; }
    // Null for an empty slot or i past the end.
    CProp* GetProp(unsigned short i) const;

    // Puts the item into the first empty slot (nothing changes with test set);
    // NO_SLOT when none is empty. An item is first taken out of the inventory
    // that holds it; one already in this compacting inventory stays where it is.
    unsigned short AddProp(CProp* prop, bool test);
    // Puts the item into that slot when it is inside the row and empty; refused
    // for a move within this compacting inventory.
    bool AddProp(CProp* prop, unsigned short slot);
    // False unless the item sits at its recorded position here. May release the
    // item's last reference: hold a CReference to use it afterwards.
    bool DeleteProp(CProp* prop);

private:
    void Place(CProp* prop, unsigned short slot);

    uint8_t m_nID = 0;
    bool m_bAutoCompact = false;
    std::vector<CReference<CProp>> m_Slots;
    // The slots that hold an item.
    unsigned short m_nItems = 0;
};
