#pragma once
// A pet: its star, fostered values, skills, ten equipment slots and four auras,
// and the fighter all of them act on. The auras also act on the player while the
// pet is summoned.
#include "CommonFile/CReference.h"
#include "model/CProp.h"
#include "model/CPropEquipment.h"
#include "model/EPropType.h"

#include <cstdint>

class CPetCharacter;
class CPlayer;
class CSkill;

class CPropPet : public CProp
{
public:
    static constexpr int SKILL_COUNT = 4;
    static constexpr int AURA_COUNT = 4;
    static constexpr int FOSTER_ATTR_COUNT = 4;
    static constexpr uint8_t NO_SKILL_INDEX = 255;
    static constexpr uint8_t MAX_DAILY_ADVANCES = 10;

    // Results of Foster.
    enum EFosterResult : uint8_t
    {
        FOSTER_DONE = 0,
        FOSTER_LACK_MONEY = 1,
        FOSTER_LACK_DIAMOND = 2,
        FOSTER_NOT_ALLOWED = 3 // no such mode, or the VIP level is too low
    };

    // Every field 0, no skill selected, and the pet's fighter.
    CPropPet(CPropTemplate* t, unsigned int count);
    ~CPropPet() override;

    // 67 bytes plus 58 for every occupied equipment slot.
    void Pack(CBufFile& out) const override;
    // False when the bytes end inside the record or an equipment slot holds an
    // unknown template or a pet (pets nest no pets); a slot record that is not
    // equipment of that slot is read past and dropped.
    bool UnPack(IBufReader& in) override;

    // A skill instance for every skill id that names a skill template.
    void InitSkills();

    CPetCharacter* GetCharacter() const { return m_pCharacter; }
    // The fighter's level.
    unsigned short GetLevel() const override;
    void SetLevel(unsigned short level);
    unsigned int GetZhanli() const;
    // The base value of the fighter's attribute i, 0 past attribute 30.
    int GetAttrBase(int i) const;

    bool IsSummoned() const { return m_bSummoned; }
    unsigned int GetAdvanceExp() const { return m_nAdvanceExp; }
    unsigned char GetStar() const { return m_nStar; }
    void SetSkillID(int i, unsigned short id);
    CSkill* GetSkill(int i) const;
    CSkill* GetSelectedSkill(int position) const;
    int GetFosterAttr(int i) const;
    int GetPendingFoster(int i) const;
    unsigned short GetAuraID(int position) const;
    // Index = equipment type - 4.
    const CReference<CPropEquipment>* GetAllEquipments() const { return m_Equipments; }
    CReference<CPropEquipment>* GetAllEquipments() { return m_Equipments; }

    // Skill positions usable at the current star: the star row's skill slots,
    // never more than the four positions a pet has.
    unsigned char GetSkillCount() const;
    bool IsUsingSkill(const CSkill* skill) const;

    // Moves the fighter from the old star's bonuses to the new one's and rebuilds
    // its skill list.
    void SetStar(unsigned char star);
    // Rolls new pending values with the foster mode at index; nothing is fired,
    // the values wait for FosterConfirm.
    uint8_t Foster(CPlayer* player, unsigned char index);
    void FosterConfirm(CPlayer* player);
    // Up to four advance books; ids that are not books are skipped.
    void Advance(CPlayer* player, const unsigned short books[SKILL_COUNT]);
    void SelectSkill(CPlayer* player, const unsigned char indexes[SKILL_COUNT]);
    void SelectAura(CPlayer* player, unsigned short aura, unsigned char position);
    // The auras go onto (come off) the player's fighter.
    void OnSummoned(CPlayer* player);
    void OnUnSummoned(CPlayer* player);
    // Marks the pet's equipment as worn by the pet at its new bag position.
    void OnPickedUp();

    // The slot of this pet in its inventory, 65535 while it lies in none: the
    // wearer its equipment records.
    unsigned short GetWearerIndex() const;

private:
    void RebuildSkillList(unsigned char usable);
    // One aura's percentage on a fighter, added (sign 1) or taken away (sign -1).
    static void ModifyAura(CCharacter* c, unsigned short aura, int sign);
    CCharacter* PlayerCharacter(CPlayer* player) const;

    bool m_bSummoned = false;
    uint32_t m_nAdvanceExp = 0;
    uint8_t m_nStar = 0;
    uint16_t m_nSkillID[SKILL_COUNT] = {};
    uint8_t m_nSelectedIndex[SKILL_COUNT]
        = { NO_SKILL_INDEX, NO_SKILL_INDEX, NO_SKILL_INDEX, NO_SKILL_INDEX };
    CReference<CPetCharacter> m_pCharacter;
    CReference<CPropEquipment> m_Equipments[EQUIP_SLOT_COUNT];
    int32_t m_nFosterAttr[FOSTER_ATTR_COUNT] = {};
    int32_t m_nPendingFoster[FOSTER_ATTR_COUNT] = {};
    CReference<CSkill> m_Skills[SKILL_COUNT];
    CSkill* m_pSelectedSkills[SKILL_COUNT] = {}; // not owned: entries of m_Skills
    uint16_t m_nAuraID[AURA_COUNT] = {};
};
