/*
 * Keeps the registry of item templates and creates items from them. AddTemplate takes ownership in
 * s_Owned, while the id table and the tag map hold plain pointers to the same objects, and recipes
 * are stored by value under their product id. Lookups return null for what is not registered, and
 * the pointers they give out last until ReleaseRegistry.
 */
#include "model/CPropTemplate.h"

#include "CommonFile/CTabFile.h"
#include "data/CDictionary.h"
#include "model/CProp.h"
#include "model/CPropTemplateEquipment.h"
#include "model/EPropType.h"

#include <algorithm>
#include <cstdio>

std::vector<std::unique_ptr<CPropTemplate>> CPropTemplate::s_Owned;
std::vector<CPropTemplate*> CPropTemplate::m_pTemplates;
std::map<std::string, CPropTemplate*, std::less<>> CPropTemplate::m_mapTemplatesByTag;
std::map<uint16_t, SPropComposeData> CPropTemplate::m_mapComposeData;

CPropTemplate::~CPropTemplate() = default;

CProp* CPropTemplate::CreateProp()
{
    return new CProp(this, 1);
}

// Items that do not stack become separate entries. Otherwise the first entry in out with this id
// takes the whole count, even one from an earlier call: 3 already there plus 5 gives 8.
void CPropTemplate::CreateProps(unsigned short count, std::vector<CReference<CProp>>& out)
{
    if (m_nMaxStack < 2) {
        for (unsigned short i = 0; i < count; ++i)
            out.push_back(CReference<CProp>(CreateProp()));
        return;
    }
    for (auto& prop : out) {
        if (prop->GetID() == m_nID) {
            prop->SetStackCount(prop->GetStackCount() + count);
            return;
        }
    }
    out.push_back(CReference<CProp>(new CProp(this, count)));
}

bool CPropTemplate::IsEquip() const
{
    return IsEquipType(m_nType);
}

std::string CPropTemplate::GetPropNameWithQualityColor() const
{
    return "#[" + PropColorText("prop_quality_color_%d", m_nQuality) + m_strName + "#]";
}

// The pointer tables are emptied before the owners, so they never hold destroyed templates.
void CPropTemplate::ReleaseRegistry()
{
    m_pTemplates.clear();
    m_mapTemplatesByTag.clear();
    m_mapComposeData.clear();
    s_Owned.clear();
}

void CPropTemplate::AddTemplate(CPropTemplate* t)
{
    if (!t)
        return;
    // Ownership is taken before the id check, so a template with id 0 is still freed and may still
    // be found by tag. The pointer must come from new and be added once.
    s_Owned.emplace_back(t);
    // Id 0 (an empty id cell) has no place in a registry indexed by id - 1.
    if (t->m_nID == 0)
        return;
    // Id 500 in an empty registry makes 500 entries and uses index 499; the gaps stay null. A
    // repeated id replaces the table entry, but the earlier template stays alive in s_Owned.
    if (m_pTemplates.size() < t->m_nID)
        m_pTemplates.resize(t->m_nID, nullptr);
    m_pTemplates[t->m_nID - 1] = t;
    if (auto* equip = dynamic_cast<CPropTemplateEquipment*>(t))
        CPropTemplateEquipment::AddToLevelQuality(equip);
}

// Stores a borrowed pointer; only AddTemplate takes ownership. A repeated tag points to the latest
// template.
void CPropTemplate::AddTemplateByTag(CPropTemplate* t, const char* tag)
{
    if (t && tag)
        m_mapTemplatesByTag[tag] = t;
}

// One recipe per product: a later one overwrites the earlier.
void CPropTemplate::AddComposeData(const SPropComposeData& recipe)
{
    m_mapComposeData[recipe.ProductID] = recipe;
}

CPropTemplate* CPropTemplate::GetTemplateByID(unsigned short id)
{
    if (id == 0 || id > m_pTemplates.size())
        return nullptr;
    return m_pTemplates[id - 1];
}

std::vector<unsigned short> CPropTemplate::GetTemplateIDs()
{
    std::vector<unsigned short> ids;
    ids.reserve(s_Owned.size());
    for (const auto& t : s_Owned)
        if (t->m_nID != 0)
            ids.push_back(t->m_nID);
    // Templates sharing an id are all in s_Owned, so duplicates are removed: 5, 3, 5 becomes 3, 5.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

CPropTemplate* CPropTemplate::GetTemplateByTag(const char* tag)
{
    if (!tag)
        return nullptr;
    auto it = m_mapTemplatesByTag.find(tag);
    return it == m_mapTemplatesByTag.end() ? nullptr : it->second;
}

const SPropComposeData* CPropTemplate::GetComposeData(unsigned short productID)
{
    auto it = m_mapComposeData.find(productID);
    return it == m_mapComposeData.end() ? nullptr : &it->second;
}

void CPropTemplate::SetBase(unsigned short id, unsigned short type, const std::string& name,
    const std::string& icon, const std::string& desc, unsigned char quality, unsigned int maxStack,
    unsigned int price)
{
    m_nID = id;
    m_nType = type;
    m_strName = name;
    m_strIcon = icon;
    m_strDesc = desc;
    m_nQuality = quality;
    m_nMaxStack = maxStack;
    m_nPrice = price;
}

void CPropTemplate::ReadItemRow(
    const CTabFile& tab, unsigned int row, unsigned short type, const char* iconFolder)
{
    // The columns are not in argument order: 4 is the stack limit, 5 the price and 6 the quality.
    SetBase(tab.Get<unsigned short>(0u, row, 0), type, tab.Get<const char*>(1u, row, ""),
        PropIconPath(iconFolder, tab.Get<const char*>(2u, row, "")), tab.Get<const char*>(3u, row, ""),
        static_cast<uint8_t>(tab.Get<unsigned short>(6u, row, 0)), tab.Get<unsigned short>(4u, row, 0),
        tab.Get<unsigned int>(5u, row, 0));
}

// Joins the parts as they are, so the folder must bring its own trailing separator.
std::string PropIconPath(const char* folder, const char* cell)
{
    return std::string(folder) + cell + ".csb";
}

// The format must take exactly one int: "prop_quality_color_%d" with 3 looks up
// "prop_quality_color_3". Keys longer than 63 characters are cut.
std::string PropColorText(const char* keyFormat, int n)
{
    char key[64];
    std::snprintf(key, sizeof key, keyFormat, n);
    return CDictionary::Inst().GetValueByKey(key);
}
