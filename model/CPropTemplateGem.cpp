/*
 * Reads gem rows, including the material and money that composing a gem takes, and holds the list
 * of gems that the loader fills.
 */
#include "model/CPropTemplateGem.h"

#include "CommonFile/CTabFile.h"
#include "model/EPropType.h"

void CPropTemplateGem::ReadRow(const CTabFile& tab, unsigned int row)
{
    ReadItemRow(tab, row, PROP_TYPE_GEM, "gongyong/cailiaotubiao/");
    m_nAttr = static_cast<uint8_t>(tab.Get<unsigned short>(7u, row, 0));
    m_nValue = tab.Get<unsigned int>(8u, row, 0);
    m_nMaterialID = tab.Get<unsigned short>(9u, row, 0);
    m_nMaterialCount = tab.Get<unsigned short>(10u, row, 0);
    m_nCostMoney = tab.Get<unsigned int>(11u, row, 0);
    m_nLevel = tab.Get<unsigned short>(12u, row, 0);
    m_strIcon1 = tab.Get<const char*>(13u, row, "");
}

std::string CPropTemplateGem::GetGemNameWithColor() const
{
    // Attribute 3 takes its colour from the key prop_gem_color_3.
    return "#[" + PropColorText("prop_gem_color_%d", m_nAttr) + m_strName + "#]";
}

std::vector<CPropTemplateGem*>& CPropTemplateGem::GetAllTemplates()
{
    // Borrowed pointers: ReleaseTemplates empties the list before the registry deletes the gems.
    static std::vector<CPropTemplateGem*> s_All;
    return s_All;
}
