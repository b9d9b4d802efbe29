// Loading every item template from the item tables and XML files.
#include "model/CPropTemplate.h"

#include "CommonFile/CTabFile.h"
#include "CommonFile/XmlFile.h"
#include "engine/CLogger.h"
#include "model/CPropTemplateDropGroup.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CPropTemplateGem.h"
#include "model/CPropTemplateGiftBox.h"
#include "model/CPropTemplatePet.h"
#include "model/CPropTemplatePetAdvanceBook.h"
#include "model/CPropTemplatePetAura.h"
#include "model/CPropTemplateTreasureChest.h"
#include "model/EPropType.h"

#include <cstdio>

namespace {

// In the order of the slot types: entry i is loaded with type PROP_TYPE_WEAPON + i, so head.txt at
// index 2 gets PROP_TYPE_WEAPON + 2. Moving a path changes the type of its items.
const char* const EQUIPMENT_TABLES[EQUIP_SLOT_COUNT] = { "config/items/weapon.txt",
    "config/items/subweapon.txt", "config/items/head.txt", "config/items/necklace.txt",
    "config/items/body.txt", "config/items/leg.txt", "config/items/belt.txt", "config/items/ring.txt",
    "config/items/hand.txt", "config/items/foot.txt" };

// Ids from here to 65535, 5535 in all, are for system groups. Ids in the item files need to stay
// below, since the registry keeps one template per id.
constexpr unsigned int FIRST_SYSTEM_GROUP_ID = 60001;

// The next id for a system equipment group; past 65535 no more are made.
unsigned int s_nNextSystemID = FIRST_SYSTEM_GROUP_ID;

// A row or element without an id would never be found; it is left out and named.
bool HasID(const CPropTemplate* t, const char* path, unsigned int index)
{
    if (t->GetID() != 0)
        return true;
    CLogger::Inst().Print("%s: entry %u has no id, skipped", path, index);
    return false;
}

// read fills the template before its id is checked and may store its address: release hands over
// the same object, so the address stays valid. A row without an id is deleted at the end of its
// turn.
template <class T, class Read> void LoadTable(const char* path, const FileFilter& reads, Read read)
{
    CTabFile tab;
    LoadFilteredTable(tab, path, reads);
    for (unsigned int row = 0; row < tab.GetRowCount(); ++row) {
        auto t = std::make_unique<T>();
        read(*t, tab, row);
        if (!HasID(t.get(), path, row))
            continue;
        CPropTemplate::AddTemplate(t.release());
    }
}

// Gives the template to the registry and returns a borrowed pointer, or null after deleting one
// without an id.
template <class T> T* Keep(std::unique_ptr<T> t, const char* path, unsigned int index)
{
    if (!HasID(t.get(), path, index))
        return nullptr;
    T* kept = t.release();
    CPropTemplate::AddTemplate(kept);
    return kept;
}

// The system group of a tag, made (with the next system id) when there is none.
CPropTemplateDropGroup* SystemGroup(const char* tag)
{
    // The cast gives null both for an unknown tag and for a tag held by another kind of template;
    // either way a new group is made.
    if (auto* found = dynamic_cast<CPropTemplateDropGroup*>(CPropTemplate::GetTemplateByTag(tag)))
        return found;
    if (s_nNextSystemID > 0xFFFF) {
        CLogger::Inst().Print("item templates: no id left for the system drop group %s", tag);
        return nullptr;
    }
    auto group = std::make_unique<CPropTemplateDropGroup>();
    // The id is set first because AddTemplate files the group by it.
    group->InitSystem(static_cast<unsigned short>(s_nNextSystemID++));
    CPropTemplateDropGroup* kept = group.release();
    CPropTemplate::AddTemplate(kept);
    CPropTemplate::AddTemplateByTag(kept, tag);
    return kept;
}

// Rate 1 on each entry gives them equal weight, and an amount from 1 to 1 is a single item.
void AddGroupEntry(CPropTemplateDropGroup* group, unsigned short id)
{
    SDropGroupItem item;
    item.ID = id;
    item.Rate = 1;
    item.MinAmount = 1;
    item.MaxAmount = 1;
    group->GetDropGroup().Items.push_back(item);
}

// Each template joins its level-and-quality group, and that group joins its level
// group once per template, so a level pick weighs qualities by their template count.
void JoinSystemGroups(const CPropTemplateEquipment* t)
{
    char tag[64];
    // The longest tag, level 65535 with quality 255, has 34 characters and fits the buffer.
    std::snprintf(tag, sizeof tag, "ALL_EQUIPMENT_LV_%d_QUALITY_%d", t->GetLevel(), t->GetQuality());
    CPropTemplateDropGroup* levelQuality = SystemGroup(tag);
    std::snprintf(tag, sizeof tag, "ALL_EQUIPMENT_LV_%d", t->GetLevel());
    CPropTemplateDropGroup* level = SystemGroup(tag);
    // If either group could not get an id, the template joins neither but stays in the registry.
    if (!levelQuality || !level)
        return;
    level->GetDropGroup().Relative = 1;
    // With three templates of quality 1 and one of quality 2, the level group lists the first
    // quality's group three times and the second's once, so they weigh 3 to 1.
    AddGroupEntry(level, levelQuality->GetID());
    AddGroupEntry(levelQuality, t->GetID());
}

void AddRecipe(unsigned short product, unsigned short material, unsigned short count, unsigned int money)
{
    // Material 0 leaves the product without a recipe.
    if (material == 0)
        return;
    SPropComposeData recipe;
    recipe.ProductID = product;
    recipe.MaterialIDs.push_back(material);
    recipe.MaterialCounts.push_back(count);
    recipe.Money = money;
    CPropTemplate::AddComposeData(recipe);
}

template <class T> void LoadXml(const char* path, const char* element, const FileFilter& reads)
{
    TiXmlDocument doc;
    if (!LoadFilteredXml(doc, path, reads))
        return;
    // Skipped elements count too, so the number in the log is the element's place among those of
    // this name, from 0.
    unsigned int index = 0;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(element); e;
         e = e->NextSiblingElement(element), ++index) {
        auto t = std::make_unique<T>();
        t->ReadXml(e);
        T* kept = Keep(std::move(t), path, index);
        const char* tag = XmlGetAttr<const char*>(e, "tag", "");
        // Keep has deleted an element without an id, so its tag is not registered.
        if (kept && *tag != '\0')
            CPropTemplate::AddTemplateByTag(kept, tag);
    }
}

} // namespace

void CPropTemplate::ReleaseTemplates()
{
    // These lists borrow their pointers from the registry; left filled, they would point at
    // deleted templates.
    CPropTemplatePetAdvanceBook::GetAllTemplates().clear();
    CPropTemplatePetAura::GetAllTemplates().clear();
    CPropTemplateGem::GetAllTemplates().clear();
    CPropTemplateEquipment::ClearLevelQuality();
    ReleaseRegistry();
}

void CPropTemplate::InitTemplates(const FileFilter& reads)
{
    ReleaseTemplates();
    // Starting over gives each system group the same id again when the same tables are loaded. If
    // the first equipment row has level 1 and quality 1, its quality group takes 60001 and its
    // level group 60002.
    s_nNextSystemID = FIRST_SYSTEM_GROUP_ID;

    LoadTable<CPropTemplate>(
        "config/items/material.txt", reads, [](CPropTemplate& t, const CTabFile& tab, unsigned row) {
            t.ReadItemRow(tab, row, PROP_TYPE_MATERIAL, "gongyong/cailiaotubiao/");
        });
    LoadTable<CPropTemplate>(
        "config/items/pseudoitems.txt", reads, [](CPropTemplate& t, const CTabFile& tab, unsigned row) {
            // Quality and description stand in columns 3 and 4 here and there is no stack or
            // price, so ReadItemRow doesn't fit.
            t.SetBase(tab.Get<unsigned short>(0u, row, 0), PROP_TYPE_PSEUDO,
                tab.Get<const char*>(1u, row, ""),
                PropIconPath("gongyong/cailiaotubiao/", tab.Get<const char*>(2u, row, "")),
                tab.Get<const char*>(4u, row, ""), static_cast<uint8_t>(tab.Get<unsigned short>(3u, row, 0)),
                0, 0);
        });
    LoadTable<CPropTemplatePetAdvanceBook>("config/items/petadvancebook.txt", reads,
        [](CPropTemplatePetAdvanceBook& t, const CTabFile& tab, unsigned row) {
            t.ReadRow(tab, row);
            // LoadTable deletes this template after the call, so its address must not enter the
            // list.
            if (t.GetID() == 0)
                return;
            AddRecipe(t.GetID(), t.GetMaterialID(), t.GetMaterialCount(), t.GetCostMoney());
            CPropTemplatePetAdvanceBook::GetAllTemplates().push_back(&t);
        });
    LoadTable<CPropTemplatePetAura>(
        "config/items/petaura.txt", reads, [](CPropTemplatePetAura& t, const CTabFile& tab, unsigned row) {
            t.ReadRow(tab, row);
            if (t.GetID() != 0)
                CPropTemplatePetAura::GetAllTemplates().push_back(&t);
        });
    LoadTable<CPropTemplateGem>(
        "config/items/gems.txt", reads, [](CPropTemplateGem& t, const CTabFile& tab, unsigned row) {
            t.ReadRow(tab, row);
            if (t.GetID() == 0)
                return;
            AddRecipe(t.GetID(), t.GetMaterialID(), t.GetMaterialCount(), t.GetCostMoney());
            CPropTemplateGem::GetAllTemplates().push_back(&t);
        });
    for (int i = 0; i < EQUIP_SLOT_COUNT; ++i) {
        const unsigned short type = static_cast<unsigned short>(PROP_TYPE_WEAPON + i);
        CTabFile tab;
        LoadFilteredTable(tab, EQUIPMENT_TABLES[i], reads);
        for (unsigned int row = 0; row < tab.GetRowCount(); ++row) {
            auto t = std::make_unique<CPropTemplateEquipment>();
            t->ReadRow(tab, row, type);
            // ReadRow has to come first: AddTemplate lists equipment by the level and quality it
            // has at that moment.
            CPropTemplateEquipment* kept = Keep(std::move(t), EQUIPMENT_TABLES[i], row);
            if (!kept)
                continue;
            JoinSystemGroups(kept);
        }
    }
    LoadTable<CPropTemplatePet>("config/items/pet.txt", reads,
        [](CPropTemplatePet& t, const CTabFile& tab, unsigned row) { t.ReadRow(tab, row); });
    LoadXml<CPropTemplateGiftBox>("config/items/giftbox.xml", "group", reads);
    LoadXml<CPropTemplateDropGroup>("config/items/dropgroup.xml", "group", reads);
    LoadXml<CPropTemplateTreasureChest>("config/items/treasurechest.xml", "treasurechest", reads);
}
