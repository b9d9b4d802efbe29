#pragma once
// A gem: a value on one attribute of the equipment it is socketed in.
#include "model/CPropTemplate.h"

class CPropTemplateGem : public CPropTemplate
{
public:
    // The gem attribute that adds the gems of holes 0 to 4 to attributes 0 to 4.
    static constexpr unsigned char ATTR_ALL_PRIMARY = 35;

    // Columns 0 to 6 as every item row, then 7 attribute, 8 value, 9 compose
    // material, 10 its count, 11 compose money, 12 level, 13 second icon.
    void ReadRow(const CTabFile& tab, unsigned int row);

    unsigned short GetLevel() const override { return m_nLevel; }
    unsigned char GetAttr() const { return m_nAttr; }
    unsigned int GetAttrValue() const { return m_nValue; }
    unsigned short GetMaterialID() const { return m_nMaterialID; }
    unsigned short GetMaterialCount() const { return m_nMaterialCount; }
    unsigned int GetCostMoney() const { return m_nCostMoney; }
    const std::string& GetIcon1() const { return m_strIcon1; }
    // The name in the colour of the gem's attribute.
    std::string GetGemNameWithColor() const;

    static std::vector<CPropTemplateGem*>& GetAllTemplates();

private:
    uint8_t m_nAttr = 0;
    uint32_t m_nValue = 0;
    uint16_t m_nMaterialID = 0;
    uint16_t m_nMaterialCount = 0;
    uint32_t m_nCostMoney = 0;
    uint16_t m_nLevel = 0;
    std::string m_strIcon1;
};
