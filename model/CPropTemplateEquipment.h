#pragma once
// One piece of equipment of one slot, level and quality. Also the registry of
// equipment by level and quality, from which random equipment is drawn.
#include "model/SDropPlayer.h"
#include "model/CPropTemplate.h"

#include <map>
#include <vector>

class CPlayer;
class CPropEquipment;

class CPropTemplateEquipment : public CPropTemplate
{
public:
    // A condition profession that means the receiving player's own.
    static constexpr unsigned char CONDITION_OWN_WORK = 20;

    // Columns 0 id, 1 name, 2 icon, 3 quality, 4 level, 5 profession, 6 main type,
    // 7 main value, 8 append type, 9 append value, 10 added count, 11 added
    // minimum, 12 added maximum, 13 super type, 14 a further value.
    void ReadRow(const CTabFile& tab, unsigned int row, unsigned short type);

    // A new CPropEquipment, rolled by ReCreateProp.
    CProp* CreateProp() override;
    unsigned short GetLevel() const override { return m_nLevel; }

    // The random properties of a new item, drawn from the shared generator:
    // added values, their order, the open holes.
    void ReCreateProp(CPropEquipment* prop) const;

    unsigned char GetWork() const { return m_nWork; }
    unsigned char GetMainAttrType() const { return m_nMainAttrType; }
    unsigned char GetAppendAttrType() const { return m_nAppendAttrType; }
    unsigned char GetAddAttrCount() const { return m_nAddAttrCount; }
    unsigned char GetSuperAttrType() const { return m_nSuperAttrType; }
    unsigned int GetMainAttrValue() const { return m_nMainAttrValue; }
    unsigned int GetAppendAttrValue() const { return m_nAppendAttrValue; }
    // The flag new items of this template start with.
    bool IsSpecial() const { return m_bSpecial != 0; }
    void SetSpecial(bool special) { m_bSpecial = special ? 1 : 0; }

    // The same item one quality up or down (the tables keep the quality steps of
    // one item at consecutive ids); null when there is none.
    CPropTemplateEquipment* GetNextQuality() const;
    CPropTemplateEquipment* GetPrevQuality() const;

    // Joins the level-and-quality list (load order).
    static void AddToLevelQuality(CPropTemplateEquipment* t);
    static void ClearLevelQuality();
    // One draw even for a single entry; null without a draw when the list is absent.
    static CPropTemplateEquipment* GetTemplateByLevelQuality(unsigned short level, unsigned char quality);
    // Type 0 and profession 0 place no bound; one draw when a candidate exists.
    static CPropTemplateEquipment* GetTemplateByCondition(
        unsigned short level, unsigned char quality, unsigned short type, unsigned char profession);
    // From a condition row; null for a missing row, or for a row of the player's
    // own profession when no player is given.
    static CPropTemplateEquipment* GetTemplateByConditionID(
        unsigned short conditionID, const SDropPlayer* player);
    static CPropTemplateEquipment* GetTemplateByConditionID(
        unsigned short conditionID, const CPlayer* player);

private:
    static std::map<uint32_t, std::vector<CPropTemplateEquipment*>> s_mapTemplates; // level * 256 + quality

    uint16_t m_nLevel = 0;
    uint8_t m_nWork = 0; // 0 any profession
    uint8_t m_nMainAttrType = 0;
    uint8_t m_nAppendAttrType = 0;
    uint8_t m_nAddAttrCount = 0;
    uint8_t m_nSuperAttrType = 0;
    uint32_t m_nMainAttrValue = 0;
    uint32_t m_nAppendAttrValue = 0;
    uint32_t m_nAddAttrMin = 0;
    uint32_t m_nAddAttrMax = 0;
    uint32_t m_nExtraValue = 0; // no operation reads it
    uint8_t m_bSpecial = 0;
};
