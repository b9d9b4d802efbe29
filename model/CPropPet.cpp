/*
 * Stores and restores a pet and keeps its fighter in step with the star, fostered values, worn
 * equipment, auras and chosen skills. UnPack applies each group to the fighter as it is read, in
 * the order Pack wrote it. The skill instances belong to m_Skills; m_pSelectedSkills only borrows
 * them, and the fighter gets clones. The selection must therefore be filled in before SetStar or
 * RebuildSkillList runs, because both build the fighter's list from it.
 */
#include "model/CPropPet.h"

#include "CommonFile/CBufFile.h"
#include "battle/CPetCharacter.h"
#include "battle/CSkill.h"
#include "data/CFormula.h"
#include "data/SWorkData.h"
#include "model/CPropTemplate.h"
#include "model/RecordField.h"

#include <algorithm>
#include <cstring>

namespace {
// A pet record inside a pet's slot would nest the reader once per pet, as deep
// as the bytes allow.
bool NextIsPet(const IBufReader& in)
{
    // Peeks at the id without moving the reader, so CreatePropFromBuf still sees the whole record.
    // An empty slot's id 0 has no template and gives false.
    uint16_t id = 0;
    if (in.GetBytesLeft() < sizeof id)
        return false;
    std::memcpy(&id, in.GetCurBuffer(), sizeof id);
    const CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
    return t && t->GetType() == PROP_TYPE_PET;
}
} // namespace

// The fighter receives a pet still under construction: members declared after m_pCharacter, such
// as m_Equipments, are not yet initialized when its constructor runs.
CPropPet::CPropPet(CPropTemplate* t, unsigned int count)
    : CProp(t, count)
    , m_pCharacter(new CPetCharacter(this))
{
}

CPropPet::~CPropPet() = default;

// The field order is the format UnPack reads. After the base record come 4 + 1 + 16 bytes, 12 for
// the skills, 2 for each empty slot and 8 for the auras. Pending foster values are not saved.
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
    // Kept in a local because SetStar needs the old star in m_nStar to work out the difference in
    // bonuses.
    uint8_t star = 0;
    ok = ok && ReadField(in, star);
    for (int i = 0; i < FOSTER_ATTR_COUNT; ++i) {
        ok = ok && ReadField(in, m_nFosterAttr[i]);
        if (ok)
            m_pCharacter->ModifyOrigAttr(static_cast<ECharAttribute>(i), m_nFosterAttr[i]);
    }
    for (int i = 0; i < SKILL_COUNT; ++i) {
        ok = ok && ReadField(in, m_nSkillID[i]);
        ok = ok && ReadField(in, m_nSelectedIndex[i]);
        SSkillTemplate* t = ok ? CSkill::GetTemplateByID(m_nSkillID[i]) : nullptr;
        m_Skills[i] = t ? new CSkill(t) : nullptr;
    }
    if (!ok)
        return false;
    // The selections count only within the slots of the star just read.
    const SPetStarData* row = CFormula::Inst().GetPetStarData(star);
    const unsigned char slots
        = static_cast<unsigned char>(std::min<int>(row ? row->SkillSlots : 0, SKILL_COUNT));
    // With 2 slots an index of 2 leaves the position empty even if that skill exists;
    // NO_SKILL_INDEX fails the same test. GetSkillCount would still answer for the previous star
    // here.
    for (int p = 0; p < SKILL_COUNT; ++p) {
        const uint8_t index = m_nSelectedIndex[p];
        m_pSelectedSkills[p] = index < slots ? m_Skills[index].GetPtr() : nullptr;
    }
    SetStar(star);
    for (int slot = 0; slot < EQUIP_SLOT_COUNT; ++slot) {
        // The old piece comes off first, so that its effect on the fighter does not outlast it.
        if (m_Equipments[slot]) {
            m_Equipments[slot]->TakeOff(m_pCharacter);
            m_Equipments[slot]->OnUnEquipped();
        }
        m_Equipments[slot] = nullptr;
        if (NextIsPet(in))
            return false;
        EPropReadResult result = PROP_READ_OK;
        CReference<CProp> prop(CProp::CreatePropFromBuf(in, &result));
        if (result != PROP_READ_OK && result != PROP_READ_NONE)
            return false; // no longer at a record boundary
        // Only equipment of this very slot may sit in it; anything else would be
        // worn as a piece it is not.
        auto* equip = dynamic_cast<CPropEquipment*>(prop.GetPtr());
        // Slot 0 takes PROP_TYPE_WEAPON, slot 2 the type two above it. The record has already been
        // read, so skipping it leaves the reader at the next slot.
        if (!equip || equip->GetType() != PROP_TYPE_WEAPON + slot)
            continue;
        m_Equipments[slot] = equip;
        equip->PutOn(m_pCharacter);
        equip->OnEquipped(GetWearerIndex());
    }
    // Only the pet's own fighter gains the auras here; the player's gains them in OnSummoned.
    for (uint16_t& id : m_nAuraID) {
        ok = ok && ReadField(in, id);
        if (ok)
            ModifyAura(m_pCharacter, id, 1);
    }
    return ok;
}

void CPropPet::InitSkills()
{
    for (int i = 0; i < SKILL_COUNT; ++i) {
        SSkillTemplate* t = CSkill::GetTemplateByID(m_nSkillID[i]);
        m_Skills[i] = t ? new CSkill(t) : nullptr;
    }
}

unsigned short CPropPet::GetLevel() const
{
    return m_pCharacter->GetLevel();
}

void CPropPet::SetLevel(unsigned short level)
{
    m_pCharacter->SetLevel(level);
}

unsigned int CPropPet::GetZhanli() const
{
    return CFormula::Inst().CalcCharZhanli(m_pCharacter->GetAllAttrs());
}

int CPropPet::GetAttrBase(int i) const
{
    return i >= 0 && i < CHAR_ATTR_COUNT ? m_pCharacter->GetAllAttrs()[i].Base : 0;
}

void CPropPet::SetSkillID(int i, unsigned short id)
{
    if (i >= 0 && i < SKILL_COUNT)
        m_nSkillID[i] = id;
}

CSkill* CPropPet::GetSkill(int i) const
{
    return i >= 0 && i < SKILL_COUNT ? m_Skills[i].GetPtr() : nullptr;
}

CSkill* CPropPet::GetSelectedSkill(int position) const
{
    return position >= 0 && position < SKILL_COUNT ? m_pSelectedSkills[position] : nullptr;
}

int CPropPet::GetFosterAttr(int i) const
{
    return i >= 0 && i < FOSTER_ATTR_COUNT ? m_nFosterAttr[i] : 0;
}

int CPropPet::GetPendingFoster(int i) const
{
    return i >= 0 && i < FOSTER_ATTR_COUNT ? m_nPendingFoster[i] : 0;
}

unsigned short CPropPet::GetAuraID(int position) const
{
    return position >= 0 && position < AURA_COUNT ? m_nAuraID[position] : 0;
}

unsigned char CPropPet::GetSkillCount() const
{
    const SPetStarData* row = CFormula::Inst().GetPetStarData(m_nStar);
    // A star row may open more slots than the four positions a pet has.
    return static_cast<unsigned char>(std::min<int>(row ? row->SkillSlots : 0, SKILL_COUNT));
}

// Compares instances, not ids: a pointer from GetSkill can match, a clone held by the fighter
// cannot.
bool CPropPet::IsUsingSkill(const CSkill* skill) const
{
    return skill
        && std::find(m_pSelectedSkills, m_pSelectedSkills + SKILL_COUNT, skill)
        != m_pSelectedSkills + SKILL_COUNT;
}

// Applies only the difference between the two rows: a bonus going from 10 to 15 changes the
// fighter by 5. This also covers a jump over several stars, and the same star again changes no
// bonus.
void CPropPet::SetStar(unsigned char star)
{
    static const SPetStarData NO_ROW;
    const SPetStarData* oldRow = CFormula::Inst().GetPetStarData(m_nStar);
    const SPetStarData* newRow = CFormula::Inst().GetPetStarData(star);
    const SPetStarData& from = oldRow ? *oldRow : NO_ROW;
    const SPetStarData& to = newRow ? *newRow : NO_ROW;
    m_nStar = star;
    for (int i = 0; i < SPetStarData::BONUS_COUNT; ++i) {
        const int change = static_cast<int>(to.AttrBonus[i] - from.AttrBonus[i]);
        m_pCharacter->ModifyAttr(static_cast<ECharAttribute>(i), change, ATTR_MODIFY_PERCENT);
    }
    RebuildSkillList(static_cast<unsigned char>(std::min<int>(to.SkillSlots, SKILL_COUNT)));
}

void CPropPet::RebuildSkillList(unsigned char usable)
{
    m_pCharacter->RemoveAllSkills();
    const SWorkData* work = m_pCharacter->GetWorkData();
    if (work && work->BasicAttack)
        m_pCharacter->AddSkill(new CSkill(work->BasicAttack.get()));
    // Runs from the last usable position down, so position 0 is added last; with usable 0 only the
    // basic attack remains.
    for (int p = usable - 1; p >= 0; --p)
        if (m_pSelectedSkills[p])
            m_pCharacter->AddSkill(m_pSelectedSkills[p]->Clone());
}

// Equipment unpacked while the pet lay in no inventory was marked with WEARER_PLAYER; this records
// the real position once there is one.
void CPropPet::OnPickedUp()
{
    for (auto& equip : m_Equipments)
        if (equip)
            equip->OnEquipped(GetWearerIndex());
}

unsigned short CPropPet::GetWearerIndex() const
{
    return GetInventory() ? static_cast<unsigned short>(GetPosIndex()) : CPropEquipment::WEARER_PLAYER;
}
