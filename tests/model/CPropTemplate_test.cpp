/*
 * Checks the registry of item templates: lookups by id and tag, the making of items, the equipment
 * groups built while loading, random equipment by condition, and gem recipes. The fixtures differ
 * in the catalogue they load: a small one written by the base fixture, the one shipped in assets,
 * or none at all, to which broken files are then added one at a time. Templates, random state and
 * log are shared through static functions and singletons, so a test sets the seed, or releases the
 * templates and clears the log, before the step it measures. Draws are counted by comparing the
 * random state with StateAfter for the same seed.
 */
#include "data/CDictionary.h"
#include "model/CProp.h"
#include "model/CPropTemplateDropGroup.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CPropTemplateGem.h"
#include "model/CPropTemplateGiftBox.h"
#include "model/CPropTemplatePet.h"
#include "model/CPropTemplatePetAdvanceBook.h"
#include "model/CPropTemplatePetAura.h"
#include "model/CPropTemplateTreasureChest.h"
#include "model/EPropType.h"
#include "model/ItemFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

class TemplateTest : public CItemFixture
{
protected:
    // Gives null both for an unknown tag and for a template that is not a drop group, because the
    // cast of a null pointer is null as well.
    const CPropTemplateDropGroup* Group(const std::string& tag)
    {
        return dynamic_cast<const CPropTemplateDropGroup*>(CPropTemplate::GetTemplateByTag(tag.c_str()));
    }
};

TEST_F(TemplateTest, LookupsByIdFindOnlyRegisteredIds)
{
    // Id 0 and the top of the 16-bit range are the edges of the lookup; both must give null, just
    // like a gap between registered ids.
    EXPECT_EQ(CPropTemplate::GetTemplateByID(0), nullptr);
    EXPECT_EQ(CPropTemplate::GetTemplateByID(4), nullptr); // a gap
    EXPECT_EQ(CPropTemplate::GetTemplateByID(65535), nullptr);
    const CPropTemplate* stone = CPropTemplate::GetTemplateByID(1);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->GetPropName(), "Stone");
    EXPECT_EQ(stone->GetIconName(), "gongyong/cailiaotubiao/stone.csb");
    EXPECT_EQ(stone->GetMaxStackCount(), 99u);
    EXPECT_EQ(stone->GetPrice(), 10u);
    EXPECT_EQ(stone->GetQuality(), 1);
    EXPECT_EQ(CPropTemplate::GetTemplateByTag("no such tag"), nullptr);
    // A null tag is a permitted argument and finds nothing.
    EXPECT_EQ(CPropTemplate::GetTemplateByTag(nullptr), nullptr);
}

TEST_F(TemplateTest, ALaterTemplateOfTheSameIdReplacesTheEarlier)
{
    // The test deletes neither of its two templates, so it relies on the registry to own what
    // AddTemplate receives.
    auto* again = new CPropTemplate();
    again->SetBase(1, PROP_TYPE_MATERIAL, "New Stone", "", "", 0, 1, 0);
    CPropTemplate::AddTemplate(again);
    EXPECT_EQ(CPropTemplate::GetTemplateByID(1), again);
    auto* none = new CPropTemplate(); // id 0 is kept but never found
    CPropTemplate::AddTemplate(none);
    EXPECT_EQ(CPropTemplate::GetTemplateByID(0), nullptr);
    const std::vector<unsigned short> ids = CPropTemplate::GetTemplateIDs();
    // Replacing a template must not list its id twice, and the template with id 0 must not be
    // listed at all.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 0);
}

TEST_F(TemplateTest, TheListedIdsAreExactlyTheIdsThatFindATemplate)
{
    const std::vector<unsigned short> ids = CPropTemplate::GetTemplateIDs();
    ASSERT_FALSE(ids.empty());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    std::vector<unsigned short> found;
    // The counter is wider than an id on purpose: a 16-bit one would wrap from 65535 to 0 and the
    // loop would not end.
    for (unsigned id = 1; id <= 0xFFFF; ++id)
        if (CPropTemplate::GetTemplateByID(static_cast<unsigned short>(id)))
            found.push_back(static_cast<unsigned short>(id));
    // The scan collects ids in ascending order and once each, so equality rules out gaps,
    // duplicates and stale ids in the list.
    EXPECT_EQ(ids, found);
}

TEST_F(TemplateTest, CreatePropsStacksOrMakesSeparateItems)
{
    std::vector<CReference<CProp>> list;
    list.emplace_back(new CProp(CPropTemplate::GetTemplateByID(2), 1));
    list.emplace_back(new CProp(CPropTemplate::GetTemplateByID(1), 2));
    // The list already holds one of id 2 and two of id 1. The five new ones join the matching
    // stack, 2 + 5 = 7, and the list does not grow.
    CPropTemplate::GetTemplateByID(1)->CreateProps(5, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->GetStackCount(), 7u);
    // Id 3 does not stack, so three units become three entries of count 1 and the list grows from
    // 2 to 5.
    CPropTemplate::GetTemplateByID(3)->CreateProps(3, list);
    ASSERT_EQ(list.size(), 5u);
    for (size_t i = 2; i < 5; ++i)
        EXPECT_EQ(list[i]->GetStackCount(), 1u);
    // Equipment is rolled item by item: 2 x 6 draws.
    SRand::Inst()->m_State = 0;
    CPropTemplate::GetTemplateByID(30)->CreateProps(2, list);
    EXPECT_EQ(list.size(), 7u);
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(0, 12));
}

TEST_F(TemplateTest, EquipmentRowsJoinTheSystemGroups)
{
    // Rows in order: 30 (level 10, quality 2), 31 (10, 3), 32 (10, 2), 33 (10, 1),
    // 34 (20, 5), then the necklace 40 (20, 5). Each new pair makes its group,
    // then its level group when that is new.
    const struct
    {
        const char* tag;
        unsigned short id;
        // Entries in the order they were added, one per equipment row. Row 30 creates 60001 and
        // 60002, row 31 creates 60003, row 32 joins 60001, and row 33 creates 60004. The level
        // group gains an entry for each of these rows, so 60001 is listed twice in it.
        std::vector<uint16_t> entries;
    } cases[] = {
        { "ALL_EQUIPMENT_LV_10_QUALITY_2", 60001, { 30, 32 } },
        { "ALL_EQUIPMENT_LV_10", 60002, { 60001, 60003, 60001, 60004 } },
        { "ALL_EQUIPMENT_LV_10_QUALITY_3", 60003, { 31 } },
        { "ALL_EQUIPMENT_LV_10_QUALITY_1", 60004, { 33 } },
        { "ALL_EQUIPMENT_LV_20_QUALITY_5", 60005, { 34, 40 } },
        { "ALL_EQUIPMENT_LV_20", 60006, { 60005, 60005 } },
    };
    for (const auto& c : cases) {
        const CPropTemplateDropGroup* g = Group(c.tag);
        ASSERT_NE(g, nullptr) << c.tag;
        EXPECT_EQ(g->GetID(), c.id) << c.tag;
        // Lookup by id and by tag must lead to the same object, since the level groups refer to
        // the quality groups by id.
        EXPECT_EQ(CPropTemplate::GetTemplateByID(c.id), g) << c.tag;
        EXPECT_EQ(g->GetType(), PROP_TYPE_DROP_GROUP);
        EXPECT_EQ(g->GetDropGroup().Relative, 1) << c.tag;
        // The ids are kept in a vector and not in a set, because both their order and their
        // repeats are part of the expectation.
        std::vector<uint16_t> ids;
        for (const auto& e : g->GetDropGroup().Items) {
            ids.push_back(e.ID);
            // All rates are equal, so the weight of a quality within its level comes from how
            // often it is listed: quality 2 fills 2 of the 4 entries of level 10.
            EXPECT_EQ(e.Rate, 1);
            EXPECT_EQ(e.MinAmount, 1u);
            EXPECT_EQ(e.MaxAmount, 1u);
        }
        EXPECT_EQ(ids, c.entries) << c.tag;
    }
}

TEST_F(TemplateTest, RandomEquipmentByLevelAndQualityDrawsOnce)
{
    SRand::Inst()->m_State = 5;
    // Item 31 is the one row of level 10 and quality 3, so the result does not depend on the seed.
    EXPECT_EQ(CPropTemplateEquipment::GetTemplateByLevelQuality(10, 3), CPropTemplate::GetTemplateByID(31));
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(5, 1)); // one entry, still one draw
    // The state is not reset before this call, so the comparison after it still counts from seed 5
    // and finds the single draw of the first call.
    EXPECT_EQ(CPropTemplateEquipment::GetTemplateByLevelQuality(10, 4), nullptr);
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(5, 1)); // no list, no draw
}

TEST_F(TemplateTest, ConditionsNarrowByTypeAndProfession)
{
    const struct
    {
        const char* name;
        unsigned short level;
        unsigned char quality;
        // A 0 for type or profession sets no limit. Type 4 is the weapon and 7 the necklace. Items
        // 30 and 32 share level and quality but belong to professions 3 and 2, so the profession
        // alone tells them apart.
        unsigned short type;
        unsigned char work;
        std::set<unsigned short> possible; // empty: none, without a draw
    } cases[] = {
        { "any", 10, 2, 0, 0, { 30, 32 } },
        { "profession 3", 10, 2, 0, 3, { 30 } },
        { "profession 2 weapon", 10, 2, 4, 2, { 32 } },
        { "no necklace at level 10", 10, 2, 7, 0, {} },
        { "any-profession items do not match a profession", 20, 5, 0, 3, {} },
        { "necklace", 20, 5, 7, 0, { 40 } },
    };
    for (const auto& c : cases) {
        // Several seeds are tried because the pick may differ between them. What must hold for
        // each is that the item fits the condition and that one draw was made.
        for (uint32_t seed : { 0u, 1u, 2u, 3u }) {
            SRand::Inst()->m_State = seed;
            const CPropTemplateEquipment* t
                = CPropTemplateEquipment::GetTemplateByCondition(c.level, c.quality, c.type, c.work);
            if (c.possible.empty()) {
                EXPECT_EQ(t, nullptr) << c.name;
                // A condition without candidates must leave the random state alone, or later
                // results from the same seed would shift.
                EXPECT_EQ(SRand::Inst()->m_State, seed) << c.name;
                continue;
            }
            ASSERT_NE(t, nullptr) << c.name;
            EXPECT_EQ(c.possible.count(t->GetID()), 1u) << c.name << " gave " << t->GetID();
            EXPECT_EQ(SRand::Inst()->m_State, StateAfter(seed, 1)) << c.name;
        }
    }
}

TEST_F(TemplateTest, ConditionRowOfTheOwnProfessionUsesThePlayers)
{
    // Rule table rows: 1001 is level 10, quality 2, weapons, own profession.
    const SDropPlayer work3 { 3, 1 };
    const SDropPlayer work2 { 2, 1 };
    // Both calls use the same rule row. The player's profession decides the result: 3 leaves item
    // 30 and 2 leaves item 32, so one candidate remains each time and no seed is needed.
    EXPECT_EQ(
        CPropTemplateEquipment::GetTemplateByConditionID(1001, &work3), CPropTemplate::GetTemplateByID(30));
    EXPECT_EQ(
        CPropTemplateEquipment::GetTemplateByConditionID(1001, &work2), CPropTemplate::GetTemplateByID(32));
    // Without a player there is no own profession to fill in, and the row gives nothing instead of
    // falling back to any profession.
    EXPECT_EQ(
        CPropTemplateEquipment::GetTemplateByConditionID(1001, static_cast<const SDropPlayer*>(nullptr)),
        nullptr);
    // An id that is not in the rule table gives null too, even with a player.
    EXPECT_EQ(CPropTemplateEquipment::GetTemplateByConditionID(4242, &work3), nullptr);
}

TEST_F(TemplateTest, QualityStepsAreNeighbouringIds)
{
    auto* blade2 = static_cast<CPropTemplateEquipment*>(CPropTemplate::GetTemplateByID(30));
    auto* blade3 = static_cast<CPropTemplateEquipment*>(CPropTemplate::GetTemplateByID(31));
    auto* other = static_cast<CPropTemplateEquipment*>(CPropTemplate::GetTemplateByID(32));
    // A step up needs both the next id and the next quality: 30 with quality 2 leads to 31 with
    // quality 3. A neighbour that exists but has another quality, such as 32 after 31, ends the
    // chain.
    EXPECT_EQ(blade2->GetNextQuality(), blade3);
    EXPECT_EQ(blade3->GetPrevQuality(), blade2);
    EXPECT_EQ(blade3->GetNextQuality(), nullptr); // 32 is quality 2
    EXPECT_EQ(other->GetNextQuality(), nullptr); // 33 is quality 1
    EXPECT_EQ(blade2->GetPrevQuality(), nullptr); // 29 does not exist
    EXPECT_EQ(blade2->GetLevel(), 10);
    EXPECT_EQ(blade2->GetWork(), 3);
    EXPECT_EQ(blade2->GetMainAttrType(), 32);
    EXPECT_EQ(blade2->GetMainAttrValue(), 90u);
    EXPECT_EQ(blade2->GetAppendAttrValue(), 4u);
    EXPECT_EQ(blade2->GetAddAttrCount(), 2);
    EXPECT_EQ(blade2->GetMaxStackCount(), 0u);
}

TEST_F(TemplateTest, GemsGetRecipesAndColouredNames)
{
    // A recipe is found under the id of its result: gem 21 takes three of gem 20 and 500 money.
    // Gem 20 is of level 1 and has no recipe.
    const SPropComposeData* recipe = CPropTemplate::GetComposeData(21);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->MaterialIDs, std::vector<uint16_t> { 20 });
    EXPECT_EQ(recipe->MaterialCounts, std::vector<uint16_t> { 3 });
    EXPECT_EQ(recipe->Money, 500u);
    EXPECT_EQ(CPropTemplate::GetComposeData(20), nullptr);
    EXPECT_EQ(CPropTemplateGem::GetAllTemplates().size(), 4u);
    auto* ruby = static_cast<CPropTemplateGem*>(CPropTemplate::GetTemplateByID(20));
    EXPECT_EQ(ruby->GetLevel(), 1);
    EXPECT_EQ(ruby->GetIcon1(), "r1");
    // The coloured name is the colour text and the plain name between the marks #[ and #]. The two
    // functions differ in the dictionary key: one takes the quality colour, the other the gem
    // colour.
    EXPECT_EQ(ruby->GetPropNameWithQualityColor(),
        std::string("#[") + CDictionary::Inst().GetValueByKey("prop_quality_color_1") + "Ruby#]");
    EXPECT_EQ(ruby->GetGemNameWithColor(),
        std::string("#[") + CDictionary::Inst().GetValueByKey("prop_gem_color_0") + "Ruby#]");
    // If the dictionary gave an empty colour, both sides of the name comparison would be equally
    // empty there and it would still pass, so the colour itself is checked.
    EXPECT_STRNE(CDictionary::Inst().GetValueByKey("prop_quality_color_1"), "");
}

// The catalogue shipped in assets/.
// A filtered load reads only the files the filter takes; the others are left out,
// present or not, unopened and unlogged, and the next full load reads them all again.
TEST_F(TemplateTest, FilteredLoadReadsOnlyTheFilesItTakes)
{
    // The fixture has already loaded its full catalogue. Without the release its templates would
    // still be found below, and without clearing the log its lines would be mistaken for those of
    // the filtered load.
    CPropTemplate::ReleaseTemplates();
    CLogger::Inst().Clear();
    CPropTemplate::InitTemplates([](const std::string& path) {
        return path == "config/items/weapon.txt" || path == "config/items/dropgroup.xml";
    });
    EXPECT_NE(CPropTemplate::GetTemplateByID(30), nullptr);
    // The system groups come from the equipment rows themselves, so the weapon file is enough to
    // create them although dropgroup.xml is missing.
    EXPECT_NE(Group("ALL_EQUIPMENT_LV_10"), nullptr);
    // A material, a gem, a necklace and a pet: each comes from a file that the filter turns down.
    for (unsigned short id : { 1, 20, 40, 50 })
        EXPECT_EQ(CPropTemplate::GetTemplateByID(id), nullptr) << id;
    EXPECT_TRUE(CPropTemplateGem::GetAllTemplates().empty());
    EXPECT_TRUE(CAssetRoot::LogMentions("dropgroup.xml")) << "a file taken but missing is named";
    for (const char* other : { "material.txt", "head.txt", "giftbox.xml", "petaura.txt" })
        EXPECT_FALSE(CAssetRoot::LogMentions(other)) << other;

    // No release stands between the two loads, so a full load has to work on top of a partial one.
    CPropTemplate::InitTemplates();
    EXPECT_NE(CPropTemplate::GetTemplateByID(1), nullptr);
    EXPECT_EQ(CPropTemplateGem::GetAllTemplates().size(), 4u);
    // head.txt is missing from the fixture's catalogue as well. It went unmentioned above because
    // it was not asked for, and is named now that it is.
    EXPECT_TRUE(CAssetRoot::LogMentions("head.txt"));
}

class SampleTemplateTest : public CItemFixture
{
protected:
    void WriteCatalogue() override
    {
        // Points the file search at the source tree instead of writing test files, so the tests of
        // this class read the real catalogue.
        CFileUtils::Inst().SetSearchRoots({ std::string(QV_SOURCE_DIR) + "/assets/" });
    }
};

TEST_F(SampleTemplateTest, LoadsWithoutALogLineAndHangsTogether)
{
    // The message after the check is evaluated only on failure, when there is at least one line;
    // front() on an empty list would be undefined.
    EXPECT_TRUE(CLogger::Inst().Lines().empty()) << CLogger::Inst().Lines().front();
    EXPECT_EQ(CPropTemplatePetAdvanceBook::GetAllTemplates().size(), 3u);
    EXPECT_EQ(CPropTemplatePetAura::GetAllTemplates().size(), 4u);
    ASSERT_NE(CPropTemplate::GetComposeData(502), nullptr);
    EXPECT_EQ(CPropTemplate::GetComposeData(502)->MaterialIDs[0], 501);

    // Every condition gives equipment to every profession.
    for (unsigned short cond = 1001; cond <= 1005; ++cond) {
        for (uint16_t work = 1; work <= 6; ++work) {
            const SDropPlayer p { work, 30 };
            // No seed is set here, so the checks ask for what any draw must satisfy: an item
            // exists and belongs to the player's own profession. Five conditions and six
            // professions make 30 pairs.
            const CPropTemplateEquipment* t = CPropTemplateEquipment::GetTemplateByConditionID(cond, &p);
            ASSERT_NE(t, nullptr) << cond << " " << work;
            EXPECT_EQ(t->GetWork(), work);
        }
    }
    // Every artifact level that composing asks for exists.
    for (unsigned short level : { 1, 10, 20, 30, 40 })
        EXPECT_NE(CPropTemplateEquipment::GetTemplateByLevelQuality(level, 5), nullptr) << level;

    // Every entry of an item group names an item, and the chests' keys exist.
    for (unsigned short id : { 801, 802, 803, 901, 902, 903, 701, 702, 703 }) {
        const CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
        ASSERT_NE(t, nullptr) << id;
        // The ids mix gift boxes and plain drop groups, which both hold an SDropGroup but are
        // reached through different classes. If neither cast fits, the pointer stays null and the
        // assertion names the id.
        const SDropGroup* g = nullptr;
        if (auto* box = dynamic_cast<const CPropTemplateGiftBox*>(t))
            g = &box->GetDropGroup();
        else if (auto* group = dynamic_cast<const CPropTemplateDropGroup*>(t))
            g = &group->GetDropGroup();
        ASSERT_NE(g, nullptr) << id;
        // An entry with CONDITION_EQUIPMENT_ID is exempt from the lookup, since it need not name a
        // template; any other id must.
        for (const auto& e : g->Items)
            EXPECT_TRUE(
                e.ID == SDropGroupItem::CONDITION_EQUIPMENT_ID || CPropTemplate::GetTemplateByID(e.ID))
                << id << " names " << e.ID;
    }
    for (int kind = 1; kind <= 3; ++kind) {
        auto* chest = dynamic_cast<const CPropTemplateTreasureChest*>(
            CPropTemplate::GetTemplateByTag(("treasure_chest_" + std::to_string(kind)).c_str()));
        ASSERT_NE(chest, nullptr) << kind;
        // Tags count the kinds from 1, the statistics from 0.
        EXPECT_EQ(chest->GetStatKind(), kind - 1);
        EXPECT_NE(CPropTemplate::GetTemplateByID(chest->GetNeedKeyID()), nullptr);
    }
    // Pets fight with profession data that exists.
    for (unsigned short id = 401; id <= 406; ++id) {
        auto* pet = dynamic_cast<const CPropTemplatePet*>(CPropTemplate::GetTemplateByID(id));
        ASSERT_NE(pet, nullptr) << id;
        EXPECT_NE(CFormula::Inst().GetWorkDataByID(pet->GetWorkID()), nullptr) << id;
    }
    // The gift box's money, merit and achievement items exist.
    for (unsigned short id : { 991, 993, 994 })
        EXPECT_EQ(CPropTemplate::GetTemplateByID(id)->GetType(), PROP_TYPE_PSEUDO) << id;
}

// Broken or missing files: fewer templates, the file named in the log, no crash.
class BrokenCatalogueTest : public CItemFixture
{
protected:
    // Writes nothing, so the catalogue starts without any item file and a test adds just the one
    // it is about.
    void WriteCatalogue() override { }
    // Loads a catalogue with one given file. The release removes what an earlier case registered,
    // and the log is cleared just before loading so that a mention found afterwards belongs to
    // this load.
    void Load(const std::string& name, const std::string& bytes)
    {
        CPropTemplate::ReleaseTemplates();
        m_Root.Write(name, bytes);
        CLogger::Inst().Clear();
        CPropTemplate::InitTemplates();
    }
};

TEST_F(BrokenCatalogueTest, MissingFilesAreNamed)
{
    for (const char* name : { "config/items/material.txt", "config/items/weapon.txt", "config/items/foot.txt",
             "config/items/pet.txt", "config/items/giftbox.xml", "config/items/treasurechest.xml" })
        EXPECT_TRUE(CAssetRoot::LogMentions(name)) << name;
}

TEST_F(BrokenCatalogueTest, BadContentYieldsFewerTemplates)
{
    const struct
    {
        const char* name;
        const char* file;
        // A std::string with a given length, because the binary noise begins with a zero byte that
        // would end a C string; its 10 bytes all have to reach the file.
        std::string bytes;
        // An id that must survive next to the bad row or element. In the first case the row
        // without an id is dropped and the row of id 5 after it is still read.
        unsigned short kept; // 0: none expected
        // An id that must not be found; 0 leaves out this check.
        unsigned short lost;
    } cases[] = {
        { "row without id", "config/items/material.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\n\tNone\tx\td\t1\t1\t1\n5\tFive\tx\td\t1\t1\t1\n", 5,
            0 },
        { "header only", "config/items/material.txt", "id\tname\n", 0, 0 },
        { "binary noise", "config/items/gems.txt", std::string("\x00\xff\t\n\x01\r\r\n\t\t", 10), 0, 0 },
        { "equipment row without id", "config/items/ring.txt",
            "id\tname\ticon\tquality\tlevel\n\tX\tx\t1\t10\n7\tY\ty\t1\t10\n", 7, 0 },
        { "unclosed XML", "config/items/dropgroup.xml", "<groups><group id=\"9\"><item id=\"1\"", 0, 9 },
        { "XML without groups", "config/items/giftbox.xml", "<boxes><box id=\"9\"/></boxes>", 0, 9 },
        { "XML group without id", "config/items/treasurechest.xml",
            "<c><treasurechest needkey=\"1\"/><treasurechest id=\"8\"/></c>", 8, 0 },
    };
    for (const auto& c : cases) {
        Load(c.file, c.bytes);
        EXPECT_TRUE(CAssetRoot::LogMentions(c.file) || c.kept == 0) << c.name;
        if (c.kept) {
            EXPECT_NE(CPropTemplate::GetTemplateByID(c.kept), nullptr) << c.name;
        }
        if (c.lost) {
            EXPECT_EQ(CPropTemplate::GetTemplateByID(c.lost), nullptr) << c.name;
        }
        // A row whose id is empty must not turn up under id 0 either.
        EXPECT_EQ(CPropTemplate::GetTemplateByID(0), nullptr) << c.name;
        m_Root.Write(c.file, ""); // next case starts without it
    }
}

TEST_F(BrokenCatalogueTest, EquipmentWithoutIdJoinsNoSystemGroup)
{
    Load("config/items/head.txt", "id\tname\ticon\tquality\tlevel\n\tX\tx\t1\t10\n");
    // The row has a level and a quality, which would be enough to name a group. The group must
    // still not exist, as it would hold an entry that leads to no item.
    EXPECT_EQ(CPropTemplate::GetTemplateByTag("ALL_EQUIPMENT_LV_10_QUALITY_1"), nullptr);
    EXPECT_EQ(CPropTemplateEquipment::GetTemplateByLevelQuality(10, 1), nullptr);
}

} // namespace

namespace {

TEST_F(BrokenCatalogueTest, SystemGroupIdsStopBeforeWrapping)
{
    // Every level is new: two groups per row, 5535 ids from 60001 to 65535.
    std::string table = "id\tname\ticon\tquality\tlevel\n";
    // The first 2767 rows use 5534 ids, 60001 to 65534. The last row gets 65535 for its quality
    // group, which leaves no id for its level group: 2768 rows would need 5536 ids and there are
    // 5535.
    const int rows = 2768;
    for (int i = 1; i <= rows; ++i)
        table += std::to_string(i) + "\tX\tx\t0\t" + std::to_string(i) + "\n";
    Load("config/items/belt.txt", table);
    const CPropTemplate* last = CPropTemplate::GetTemplateByTag("ALL_EQUIPMENT_LV_2768_QUALITY_0");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetID(), 65535);
    // The group that finds no id is left out and named in the log, while the one made just before
    // it stays usable.
    EXPECT_EQ(CPropTemplate::GetTemplateByTag("ALL_EQUIPMENT_LV_2768"), nullptr);
    EXPECT_TRUE(CAssetRoot::LogMentions("ALL_EQUIPMENT_LV_2768"));
    // No group took the id of an item by wrapping around.
    for (unsigned short id : { 1, 2, 100, 2768 })
        EXPECT_EQ(CPropTemplate::GetTemplateByID(id)->GetType(), PROP_TYPE_BELT) << id;
}

} // namespace
