/*
 * Reads the rows of pet advance books, with their experience and compose cost, and holds the list
 * of books.
 */
#include "model/CPropTemplatePetAdvanceBook.h"

#include "CommonFile/CTabFile.h"
#include "model/EPropType.h"

void CPropTemplatePetAdvanceBook::ReadRow(const CTabFile& tab, unsigned int row)
{
    ReadItemRow(tab, row, PROP_TYPE_PET_ADVANCE_BOOK, "chongwuxitong/");
    m_nExp = tab.Get<unsigned int>(7u, row, 0);
    m_nMaterialID = tab.Get<unsigned short>(8u, row, 0);
    m_nMaterialCount = tab.Get<unsigned short>(9u, row, 0);
    m_nCostMoney = tab.Get<unsigned int>(10u, row, 0);
}

std::vector<CPropTemplatePetAdvanceBook*>& CPropTemplatePetAdvanceBook::GetAllTemplates()
{
    // The registry owns the books; ReleaseTemplates empties this list before they are deleted.
    static std::vector<CPropTemplatePetAdvanceBook*> s_All;
    return s_All;
}
