#include "model/CInventory.h"

CInventory::~CInventory()
{
    // Items that outlive the inventory must not point back into it.
    Extend(0);
}

void CInventory::Extend(unsigned short size)
{
    // Past the last item nothing is released: a walk that has met every item stops.
    unsigned short met = 0;
    for (size_t i = size; i < m_Slots.size() && met < m_nItems; ++i) {
        if (m_Slots[i]) {
            m_Slots[i]->m_pInventory = nullptr;
            m_Slots[i]->m_nPosition = -1;
            ++met;
        }
    }
    m_nItems = static_cast<unsigned short>(m_nItems - met);
    m_Slots.resize(size);
}

CProp* CInventory::GetProp(unsigned short i) const
{
    return i < m_Slots.size() ? m_Slots[i].GetPtr() : nullptr;
}

unsigned short CInventory::AddProp(CProp* prop, bool test)
{
    if (!prop)
        return NO_SLOT;
    // Taking it out of this same compacting inventory would cut the row under the
    // slot just chosen; there the item keeps the place it has.
    if (prop->m_pInventory == this && m_bAutoCompact)
        return static_cast<unsigned short>(prop->m_nPosition);
    unsigned short slot = NO_SLOT;
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        if (!m_Slots[i]) {
            slot = static_cast<unsigned short>(i);
            break;
        }
    }
    if (slot == NO_SLOT || test)
        return slot;
    Place(prop, slot);
    return slot;
}

bool CInventory::AddProp(CProp* prop, unsigned short slot)
{
    if (!prop || slot >= m_Slots.size() || m_Slots[slot])
        return false;
    if (prop->m_pInventory == this && m_bAutoCompact)
        return false; // the row may shift under the slot
    Place(prop, slot);
    return true;
}

void CInventory::Place(CProp* prop, unsigned short slot)
{
    CReference<CProp> hold(prop); // the old inventory may hold the last reference
    if (prop->m_pInventory)
        prop->m_pInventory->DeleteProp(prop);
    m_Slots[slot] = prop;
    ++m_nItems;
    prop->m_pInventory = this;
    prop->m_nPosition = slot;
}

bool CInventory::DeleteProp(CProp* prop)
{
    if (!prop)
        return false;
    unsigned short p = static_cast<unsigned short>(prop->m_nPosition);
    if (p >= m_Slots.size() || m_Slots[p].GetPtr() != prop)
        return false;
    prop->m_pInventory = nullptr;
    prop->m_nPosition = -1;
    m_Slots[p] = nullptr;
    --m_nItems;
    if (m_bAutoCompact) {
        for (size_t j = m_Slots.size() - 1; j > p; --j) {
            if (m_Slots[j]) {
                m_Slots[p] = m_Slots[j];
                m_Slots[p]->m_nPosition = p;
                m_Slots.resize(j);
                break;
            }
        }
    }
    return true;
}
