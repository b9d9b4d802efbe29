#pragma once
// A pet advance book: experience towards the pet's next star.
#include "model/CPropTemplate.h"

class CPropTemplatePetAdvanceBook : public CPropTemplate
{
public:
    // Columns 0 to 6 as every item row, then 7 experience, 8 compose material,
    // 9 its count, 10 compose money.
    void ReadRow(const CTabFile& tab, unsigned int row);

    unsigned int GetExp() const { return m_nExp; }
    unsigned short GetMaterialID() const { return m_nMaterialID; }
    unsigned short GetMaterialCount() const { return m_nMaterialCount; }
    unsigned int GetCostMoney() const { return m_nCostMoney; }

    // Every book in load order.
    static std::vector<CPropTemplatePetAdvanceBook*>& GetAllTemplates();

private:
    uint32_t m_nExp = 0;
    uint16_t m_nMaterialID = 0;
    uint16_t m_nMaterialCount = 0;
    uint32_t m_nCostMoney = 0;
};
