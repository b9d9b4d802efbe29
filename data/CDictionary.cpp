/*
 * Loads a three-column table into a deque of items and answers lookups through two maps, by id and
 * by key. The maps hold pointers into the deque, so items must not be moved or erased while the
 * maps are in use. Until Init has run, lookups find nothing.
 */
#include "data/CDictionary.h"

#include "CommonFile/CTabFile.h"
#include "data/AppendTableRows.h"

CDictionary& CDictionary::Inst()
{
    static CDictionary s_Inst;
    return s_Inst;
}

void CDictionary::Init()
{
    const char* path = "config/dictionary.txt";
    CTabFile tab;
    tab.Load(path);
    AppendTableRows(tab, m_Items, [&](SDictionaryItem& item, unsigned row) {
        item.ID = tab.Get<unsigned short>(0u, row, 0);
        item.Key = tab.Get<const char*>(1u, row, "");
        item.Text = tab.Get<const char*>(2u, row, "");
        m_ByID[item.ID] = &item;
        m_ByKey[item.Key] = &item;
    });
}

const SDictionaryItem* CDictionary::GetItemByID(unsigned int id) const
{
    auto it = m_ByID.find(id);
    return it == m_ByID.end() ? nullptr : it->second;
}

const SDictionaryItem* CDictionary::GetItemByKey(const char* key) const
{
    // Needed because a string_view must not be built from null. The map's transparent std::less<>
    // then compares without making a std::string.
    if (key == nullptr)
        return nullptr;
    auto it = m_ByKey.find(std::string_view(key));
    return it == m_ByKey.end() ? nullptr : it->second;
}

const char* CDictionary::GetValueByID(unsigned int id) const
{
    const SDictionaryItem* item = GetItemByID(id);
    return item == nullptr ? "" : item->Text.c_str();
}

const char* CDictionary::GetValueByKey(const char* key) const
{
    const SDictionaryItem* item = GetItemByKey(key);
    return item == nullptr ? "" : item->Text.c_str();
}
