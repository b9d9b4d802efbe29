#pragma once
// A pet aura: a percentage on one attribute of the pet and, while it is summoned,
// of the player.
#include "model/CPropTemplate.h"

class CPropTemplatePetAura : public CPropTemplate
{
public:
    // Columns 0 to 6 as every item row, then 7 attribute, 8 percentage.
    void ReadRow(const CTabFile& tab, unsigned int row);

    unsigned char GetAttr() const { return m_nAttr; }
    unsigned int GetAttrPercent() const { return m_nPercent; } // 1/10000

    static std::vector<CPropTemplatePetAura*>& GetAllTemplates();

private:
    uint8_t m_nAttr = 0;
    uint32_t m_nPercent = 0;
};
