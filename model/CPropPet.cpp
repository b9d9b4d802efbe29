#include "model/CPropPet.h"

#include "CommonFile/CBufFile.h"
#include "model/CPropTemplate.h"
#include "model/RecordField.h"

#include <cstring>

namespace {
// A pet record inside a pet's slot would nest the reader once per pet, as deep
// as the bytes allow.
bool NextIsPet(const IBufReader& in)
{
    uint16_t id = 0;
    if (in.GetBytesLeft() < sizeof id)
        return false;
    std::memcpy(&id, in.GetCurBuffer(), sizeof id);
    const CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
    return t && t->GetType() == PROP_TYPE_PET;
}
} // namespace

CPropPet::CPropPet(CPropTemplate* t, unsigned int count)
    : CProp(t, count)
{
}

CPropPet::~CPropPet() = default;

void CPropPet::Pack(CBufFile& out) const
{
    CProp::Pack(out);
    out.Write(m_nAdvanceExp);
    out.Write(m_nStar);
    for (int32_t v : m_nFosterAttr)
        out.Write(v);
    for (int i = 0; i < SKILL_COUNT; ++i) {
        out.Write(m_nSkillID[i]);
        out.Write(m_nSelectedIndex[i]);
    }
    for (const auto& equip : m_Equipments) {
        if (equip)
            equip->Pack(out);
        else
            out.Write<uint16_t>(0);
    }
    for (uint16_t id : m_nAuraID)
        out.Write(id);
}

bool CPropPet::UnPack(IBufReader& in)
{
    bool ok = CProp::UnPack(in);
    ok = ok && ReadField(in, m_nAdvanceExp);
    ok = ok && ReadField(in, m_nStar);
    for (int32_t& v : m_nFosterAttr)
        ok = ok && ReadField(in, v);
    for (int i = 0; i < SKILL_COUNT; ++i) {
        ok = ok && ReadField(in, m_nSkillID[i]);
        ok = ok && ReadField(in, m_nSelectedIndex[i]);
    }
    for (int slot = 0; ok && slot < EQUIP_SLOT_COUNT; ++slot) {
        if (m_Equipments[slot])
            m_Equipments[slot]->OnUnEquipped();
        m_Equipments[slot] = nullptr;
        if (NextIsPet(in))
            return false;
        EPropReadResult result = PROP_READ_OK;
        CReference<CProp> prop = CProp::CreatePropFromBuf(in, &result);
        if (result != PROP_READ_OK && result != PROP_READ_NONE)
            return false; // no longer at a record boundary
        // Only equipment of this very slot may sit in it; anything else would be
        // worn as a piece it is not.
        auto* equip = dynamic_cast<CPropEquipment*>(prop.GetPtr());
        if (!equip || equip->GetType() != PROP_TYPE_WEAPON + slot)
            continue;
        m_Equipments[slot] = equip;
        equip->OnEquipped(GetWearerIndex());
    }
    for (uint16_t& id : m_nAuraID)
        ok = ok && ReadField(in, id);
    return ok;
}

unsigned short CPropPet::GetSkillID(int i) const
{
    return i >= 0 && i < SKILL_COUNT ? m_nSkillID[i] : 0;
}

unsigned char CPropPet::GetSelectedIndex(int position) const
{
    return position >= 0 && position < SKILL_COUNT ? m_nSelectedIndex[position] : NO_SKILL_INDEX;
}

int CPropPet::GetFosterAttr(int i) const
{
    return i >= 0 && i < FOSTER_ATTR_COUNT ? m_nFosterAttr[i] : 0;
}

unsigned short CPropPet::GetAuraID(int position) const
{
    return position >= 0 && position < AURA_COUNT ? m_nAuraID[position] : 0;
}

unsigned short CPropPet::GetWearerIndex() const
{
    return GetInventory() ? static_cast<unsigned short>(GetPosIndex()) : CPropEquipment::WEARER_PLAYER;
}
