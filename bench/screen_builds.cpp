// Screens as the client builds them, on the screens' test world (the sample assets,
// a signed-in player): each pair sets a build that parses its layout files first
// (the layout cache emptied before every build, as every build was before the
// cache) against a build from the parsed files. Synthetic layouts give the growth
// with the node count; the pet and battle pages (about 240 nodes each) and the
// whole main screen are the real ones, with their build budgets. Then the inventory
// page at 10 to 1,000 items: a full refresh against one item taken out and put back
// (two item events), an event within 50 us at 1,000 items.
#include "bench/PairedRounds.h"
#include "app/CMainPanel.h"
#include "engine/CLayoutCache.h"
#include "engine/CLayoutLoader.h"
#include "engine/CSceneNode.h"
#include "engine/TRetained.h"
#include "model/CInventory.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplate.h"
#include "model/SPropChangeEvent.h"
#include "support/ScreenFixture.h"
#include "ui/battle/CBattlePage.h"
#include "ui/character/CInventoryPage.h"
#include "ui/character/CShowPropPanel.h"
#include "ui/pets/CPetPage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The screens' test world, outside a test: set up once for the whole program.
class CScreenWorld : public ScreenFixture
{
public:
    void TestBody() override { }
    void Start(const PlayerBlock& player)
    {
        if (m_bStarted)
            TearDown();
        m_bStarted = true;
        SetUp();
        SignIn(player);
    }
    CSceneNode* Scene() { return m_Scene.Get(); }

private:
    bool m_bStarted = false;
};

CScreenWorld& World()
{
    static CScreenWorld* s_World = [] {
        auto* world = new CScreenWorld();
        world->Start(PlayerBlock());
        return world;
    }();
    return *s_World;
}

// Panels of ten widgets of the kinds screens use, under one root.
std::string Layout(int nodes)
{
    std::string s = "<Layout><Panel name=\"Root\" w=\"640\" h=\"1136\">";
    int made = 1;
    for (int p = 0; made < nodes; ++p) {
        s += "<Panel name=\"Panel_" + std::to_string(p) + "\" y=\"" + std::to_string(p * 50)
            + "\" w=\"600\" h=\"48\">";
        ++made;
        const char* const kinds[] = { "<Button name=\"Button_1\" tag=\"1\" w=\"80\" h=\"40\" title=\"OK\"/>",
            "<Text name=\"Text_1\" tag=\"2\" text=\"Level 12\" fontSize=\"22\"/>",
            "<Image name=\"Image_1\" tag=\"4\" w=\"40\" h=\"40\" ax=\"0.5\" ay=\"0.5\"/>",
            "<CheckBox name=\"CheckBox_1\" tag=\"5\" w=\"30\" h=\"30\"/>",
            "<LoadingBar name=\"LoadingBar_1\" tag=\"6\" percent=\"50\" w=\"100\" h=\"10\"/>",
            "<Text name=\"Text_2\" tag=\"3\" text=\"\xE8\xA3\x85\xE5\xA4\x87\" fontSize=\"22\"/>",
            "<Widget name=\"Row\" tag=\"8\" sizeType=\"percent\" percentW=\"1\" percentH=\"1\"/>",
            "<BitmapText name=\"Num\" tag=\"9\" text=\"999\"/>",
            "<Image name=\"Image_2\" tag=\"10\" x=\"300\" w=\"40\" h=\"40\"/>" };
        for (const char* kind : kinds)
            if (made < nodes) {
                s += kind;
                ++made;
            }
        s += "</Panel>";
    }
    return s + "</Panel></Layout>";
}

SPair LayoutBuilds(int nodes)
{
    static std::vector<std::unique_ptr<const std::string>> s_Texts;
    s_Texts.push_back(std::make_unique<const std::string>(Layout(nodes)));
    const std::string* text = s_Texts.back().get();
    const std::string name = "layout_" + std::to_string(nodes) + ".csb";
    auto build = [text, name](int64_t n, bool parse) {
        for (int64_t i = 0; i < n; ++i) {
            if (parse)
                CLayoutCache::Inst().Clear();
            TRetained<CSceneNode> built(CLayoutLoader::LoadFromBytes(text->data(), text->size(), name, nullptr));
        }
    };
    static std::vector<std::string> s_Names;
    s_Names.push_back("layout build, " + std::to_string(nodes) + " nodes");
    return { s_Names.back().c_str(), { "parse and build", [build](int64_t n) { build(n, true); } },
        { "build from the parsed file", [build](int64_t n) { build(n, false); } }, 0, true,
        "screen build by node count", static_cast<double>(nodes) };
}

// budget: the seconds a build from the parsed files may take.
template <class TScreen> SPair ScreenBuilds(const char* name, double budget)
{
    World();
    auto build = [](int64_t n, bool parse) {
        for (int64_t i = 0; i < n; ++i) {
            if (parse)
                CLayoutCache::Inst().Clear();
            new TScreen(nullptr, World().Scene());
            World().Scene()->RemoveAllChildren();
        }
    };
    return { name, { "parse and build", [build](int64_t n) { build(n, true); } },
        { "build from the parsed files", [build](int64_t n) { build(n, false); } }, 0, true, "", 0, budget };
}

// The sample catalogue's equipment, in turn.
constexpr uint16_t PIECES[] = { 10100, 10101, 10102, 10103, 10104, 10105, 10111, 12001, 17000 };

struct SBag
{
    CInventoryPage* page = nullptr;
    CReference<CProp> moved;
};

SPair InventoryRefresh(int items)
{
    World().Scene()->RemoveAllChildren();
    CShowPropPanel::ResetCellWidth();
    PlayerBlock player;
    player.Bag(PLAYER_INVENTORY_GOODS, 20)
        .Bag(PLAYER_INVENTORY_EQUIPMENT, static_cast<uint16_t>(items + 1))
        .Bag(PLAYER_INVENTORY_PET, 10);
    for (int i = 0; i < items; ++i) {
        auto* piece = static_cast<CPropEquipment*>(
            CPropTemplate::GetTemplateByID(PIECES[i % (sizeof(PIECES) / sizeof(PIECES[0]))])->CreateProp());
        const int32_t none[CPropEquipment::ADD_ATTR_COUNT] = {};
        piece->SetRolled(none, 0);
        player.Item(PLAYER_INVENTORY_EQUIPMENT, static_cast<uint16_t>(i), piece);
    }
    World().Start(player);
    auto bag = std::make_shared<SBag>();
    bag->page = new CInventoryPage(nullptr, World().Scene());
    bag->page->SetVisible(false);
    bag->page->SetVisible(true);
    ScreenFixture::Click(bag->page, "Image_3:CheckBox_1_0");
    CInventory* equipment = ScreenFixture::Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    bag->moved = equipment->GetProp(static_cast<uint16_t>(items / 2));
    static std::vector<std::string> s_Names;
    s_Names.push_back("inventory page, " + std::to_string(items) + " pieces");
    return { s_Names.back().c_str(), { "full refresh", [bag](int64_t n) {
                                          for (int64_t i = 0; i < n; ++i)
                                              bag->page->Refresh();
                                      } },
        { "one item event", [bag, equipment](int64_t n) {
             // Out and back in: two events, so the grid stays as it was.
             for (int64_t i = 0; i < n; i += 2) {
                 equipment->DeleteProp(bag->moved);
                 ScreenFixture::Player()->FireProp(bag->moved, PROP_CHANGE_REMOVED, PROP_SOURCE_OTHER);
                 equipment->AddProp(bag->moved, false);
                 ScreenFixture::Player()->FireProp(bag->moved, PROP_CHANGE_PLACED, PROP_SOURCE_OTHER);
             }
         } },
        0, true, "bag items", static_cast<double>(items), items == 1000 ? 50e-6 : 0 };
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::function<SPair()>> pairs;
    for (int nodes : { 50, 100, 240, 500, 1000, 2000 })
        pairs.push_back([nodes] { return LayoutBuilds(nodes); });
    pairs.push_back([] { return ScreenBuilds<CPetPage>("the pet page", 0.5e-3); });
    pairs.push_back([] { return ScreenBuilds<CBattlePage>("the battle page", 0.5e-3); });
    pairs.push_back([] { return ScreenBuilds<CMainPanel>("the whole main screen", 5e-3); });
    for (int items : { 10, 100, 1000 })
        pairs.push_back([items] { return InventoryRefresh(items); });
    return RunPairs(argc, argv, pairs);
}
