#pragma once
// A pet: its star, fostered values, skills, ten equipment slots and four auras, as
// its record carries them. The pet's fighter and what these values do to it come
// with the battle characters.
#include "CommonFile/Reference.h"
#include "model/CProp.h"
#include "model/CPropEquipment.h"
#include "model/EPropType.h"

#include <cstdint>

class CPropPet : public CProp
{
public:
    static constexpr int SKILL_COUNT = 4;
    static constexpr int AURA_COUNT = 4;
    static constexpr int FOSTER_ATTR_COUNT = 4;
    static constexpr uint8_t NO_SKILL_INDEX = 255;

    // Every field 0, no skill selected.
    CPropPet(CPropTemplate* t, unsigned int count);
    ~CPropPet() override;

    // 67 bytes plus 58 for every occupied equipment slot.
    void Pack(CBufFile& out) const override;
    // False when the bytes end inside the record or an equipment slot holds an
    // unknown template or a pet (pets nest no pets); a slot record that is not
    // equipment of that slot is read past and dropped.
    bool UnPack(IBufReader& in) override;

    bool IsSummoned() const { return m_bSummoned; }
    unsigned int GetAdvanceExp() const { return m_nAdvanceExp; }
    unsigned char GetStar() const { return m_nStar; }
    unsigned short GetSkillID(int i) const;
    unsigned char GetSelectedIndex(int position) const;
    int GetFosterAttr(int i) const;
    unsigned short GetAuraID(int position) const;
    // Index = equipment type - 4.
    const CReference<CPropEquipment>* GetAllEquipments() const { return m_Equipments; }

    // The slot of this pet in its inventory, 65535 while it lies in none: the
    // wearer its equipment records.
    unsigned short GetWearerIndex() const;

private:
    bool m_bSummoned = false;
    uint32_t m_nAdvanceExp = 0;
    uint8_t m_nStar = 0;
    uint16_t m_nSkillID[SKILL_COUNT] = {};
    uint8_t m_nSelectedIndex[SKILL_COUNT] = { NO_SKILL_INDEX, NO_SKILL_INDEX, NO_SKILL_INDEX, NO_SKILL_INDEX };
    CReference<CPropEquipment> m_Equipments[EQUIP_SLOT_COUNT];
    int32_t m_nFosterAttr[FOSTER_ATTR_COUNT] = {};
    uint16_t m_nAuraID[AURA_COUNT] = {};
};
