/*
 * Reads pet aura rows and holds the list of auras that the loader fills.
 */
#include "model/CPropTemplatePetAura.h"

#include "CommonFile/CTabFile.h"
#include "model/EPropType.h"

void CPropTemplatePetAura::ReadRow(const CTabFile& tab, unsigned int row)
{
    ReadItemRow(tab, row, PROP_TYPE_PET_AURA, "chongwuxitong/guanghuan/");
    m_nAttr = static_cast<uint8_t>(tab.Get<unsigned short>(7u, row, 0));
    // Counted in 1/10000, so 250 is 2.5 percent.
    m_nPercent = tab.Get<unsigned int>(8u, row, 0);
}

std::vector<CPropTemplatePetAura*>& CPropTemplatePetAura::GetAllTemplates()
{
    static std::vector<CPropTemplatePetAura*> s_All;
    return s_All;
}
