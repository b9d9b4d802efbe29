/*
 * Implements an item as a light instance over a shared template: name, type, quality and unit
 * price come from the template, while stack count and place belong to the item. A record starts
 * with the template id. CreatePropFromBuf reads that id, lets the template create the matching
 * object and has its virtual UnPack read the rest, so a derived class extends the record by
 * overriding Pack and UnPack together. GetPropID turns the item's place, worn or in a bag, into an
 * address the player can resolve again.
 */
#include "model/CProp.h"

#include "CommonFile/CBufFile.h"
#include "model/CInventory.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplate.h"
#include "model/EPlayerInventory.h"
#include "model/EPropType.h"
#include "model/RecordField.h"

CProp::CProp(CPropTemplate* t, unsigned int count)
    : m_pTemplate(t)
    , m_nStackCount(count)
{
}

CProp::~CProp() = default;

unsigned short CProp::GetLevel() const
{
    return m_pTemplate->GetLevel();
}

void CProp::Pack(CBufFile& out) const
{
    out.Write<unsigned short>(GetID());
    out.Write<uint32_t>(m_nStackCount);
}

// Starts behind the id that Pack writes, since CreatePropFromBuf has already used it up to find
// the template.
bool CProp::UnPack(IBufReader& in)
{
    return ReadField(in, m_nStackCount);
}

CProp* CProp::CreatePropFromBuf(IBufReader& in, EPropReadResult* result)
{
    EPropReadResult ignored;
    EPropReadResult& res = result ? *result : ignored;
    unsigned short id = 0;
    if (!ReadField(in, id)) {
        res = PROP_READ_TRUNCATED;
        return nullptr;
    }
    // Id 0 stands for "no item". Nothing follows it in the record, so reading can go on right
    // behind it.
    if (id == 0) {
        res = PROP_READ_NONE;
        return nullptr;
    }
    CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
    // The length of an unknown item's record cannot be told, so the reader is left just behind the
    // id and the following data cannot be located from here.
    if (!t) {
        res = PROP_READ_UNKNOWN_TEMPLATE;
        return nullptr;
    }
    CProp* prop = t->CreateProp();
    if (!prop->UnPack(in)) {
        delete prop; // nobody holds it yet
        res = PROP_READ_TRUNCATED;
        return nullptr;
    }
    res = PROP_READ_OK;
    return prop;
}

unsigned short CProp::GetID() const
{
    return m_pTemplate->GetID();
}

unsigned short CProp::GetType() const
{
    return m_pTemplate->GetType();
}

const std::string& CProp::GetPropName() const
{
    return m_pTemplate->GetPropName();
}

const std::string& CProp::GetDesc() const
{
    return m_pTemplate->GetDesc();
}

unsigned char CProp::GetQuality() const
{
    return m_pTemplate->GetQuality();
}

std::string CProp::GetPropNameWithQualityColor() const
{
    return m_pTemplate->GetPropNameWithQualityColor();
}

unsigned int CProp::GetPrice() const
{
    return m_pTemplate->GetPrice() * m_nStackCount;
}

bool CProp::IsEquip() const
{
    return IsEquipType(GetType());
}

unsigned char CProp::GetInventoryID() const
{
    return m_pInventory ? m_pInventory->GetID() : SPropID::NO_INVENTORY;
}

unsigned char CProp::GetPlayerInventoryID() const
{
    if (IsEquip())
        return PLAYER_INVENTORY_EQUIPMENT;
    if (GetType() == PROP_TYPE_PET)
        return PLAYER_INVENTORY_PET;
    return PLAYER_INVENTORY_GOODS;
}

SPropID CProp::GetPropID() const
{
    SPropID id;
    // Checked by class, not by type: only a real equipment item can be worn.
    const CPropEquipment* equip = dynamic_cast<const CPropEquipment*>(this);
    if (equip && IsEquip() && equip->IsEquipped()) {
        id.Place = 1;
        id.Container = static_cast<uint8_t>(GetType() - PROP_TYPE_WEAPON);
        id.Position = equip->GetEquipPetIndex();
        return id;
    }
    id.Container = GetInventoryID();
    // An item outside any bag has position -1, which becomes 65535 in 16 bits, the same value as
    // NO_POSITION.
    id.Position = static_cast<uint16_t>(m_nPosition);
    return id;
}

bool CProp::IsValid() const
{
    SPropID id = GetPropID();
    return !(id.Place == 0 && id.Container == SPropID::NO_INVENTORY);
}
