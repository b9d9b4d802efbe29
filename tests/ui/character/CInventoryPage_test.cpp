// The inventory page: what each tab shows and in which order, the filter, how item
// changes redraw it, the batch sale's freeze, and where a tapped item opens.
#include "ui/character/InventoryFixture.h"

#include "CommonFile/CBufFile.h"
#include "engine/CCheckBox.h"
#include "engine/CTouchInput.h"
#include "engine/TRetained.h"
#include "model/SPropChangeEvent.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ItemMessages.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CGemComposePanel.h"
#include "ui/character/CInventoryBatchSell.h"
#include "ui/character/CInventoryPage.h"
#include "ui/character/CPropInfoDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* const GOODS_TAB = "Image_3:CheckBox_1";
const char* const EQUIPMENT_TAB = "Image_3:CheckBox_1_0";
const char* const SIZE_TEXT = "Image_7:Text_1";

class InventoryPageTest : public InventoryFixture
{
protected:
    // Goods: a material of each quality, a gem, a pet book and an aura. Equipment bag:
    // pieces of every quality, two equal ones among them, and one of a higher level.
    PlayerBlock StartingPlayer() const override
    {
        return WithBags()
            .Money(100)
            .Item(PLAYER_INVENTORY_GOODS, 0, Goods(STONE, 5))
            .Item(PLAYER_INVENTORY_GOODS, 1, Goods(DRILL, 2))
            .Item(PLAYER_INVENTORY_GOODS, 2, Goods(RUBY, 3))
            .Item(PLAYER_INVENTORY_GOODS, 3, Goods(PET_BOOK))
            .Item(PLAYER_INVENTORY_GOODS, 4, Goods(AURA))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 0, Piece(GREEN_SWORD))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 1, Piece(PURPLE_SWORD))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 2, Piece(GREEN_BRONZE_SWORD))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 3, Piece(GREEN_HELM))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 4, Piece(WHITE_RING))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 5, Piece(ARTIFACT_SWORD))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 6, Piece(GREEN_SWORD));
    }
    void SetUp() override
    {
        InventoryFixture::SetUp();
        m_pPage = new CInventoryPage(nullptr, m_Scene.Get());
        ShowPage();
    }
    // The main screen hides every page once built and shows the one of the tab chosen.
    void ShowPage()
    {
        m_pPage->SetVisible(false);
        m_pPage->SetVisible(true);
    }
    void ToEquipmentTab()
    {
        ASSERT_TRUE(Click(m_pPage, EQUIPMENT_TAB));
        TakeSounds();
    }
    CCheckBox* Tab(const char* path) const { return Find<CCheckBox>(m_pPage, path); }
    // The pictures the icons show now: a refilled icon draws a new one. Each is kept
    // alive to the end of the test, so a new picture never reuses an old one's address.
    std::vector<CSceneNode*> Pictures()
    {
        std::vector<CSceneNode*> pictures;
        for (const CPropIcon* icon : m_pPage->GetIcons()) {
            pictures.push_back(icon->GetNode()->GetChildByTag(0));
            m_Kept.emplace_back(pictures.back());
        }
        return pictures;
    }
    CWidget* SellButton(int quality) const
    {
        CWidget* buttons = Find(m_pPage->GetBatchSell(), "Image_1:Image_2:Image_3:Image_8");
        return buttons ? dynamic_cast<CWidget*>(buttons->GetChildByTag(quality)) : nullptr;
    }
    // The server adds a new piece to the equipment bag.
    void ReceivePiece(uint16_t id)
    {
        CBufFile record;
        CReference<CProp> piece(Piece(id));
        piece->Pack(record);
        Receive<CS2C_AddProp>(Body(record));
    }
    static std::string Removal(uint8_t bag, uint16_t slot)
    {
        return CMessageBody(sizeof(CS2C_RemoveProp)).Put<uint8_t>(4, bag).Put<uint16_t>(6, slot);
    }
    // Whether the equipment tab follows item changes now: an orange sword the server adds
    // is drawn at once.
    bool FollowsChanges()
    {
        const size_t before = ShownIDs(m_pPage).size();
        ReceivePiece(ORANGE_SWORD);
        return ShownIDs(m_pPage).size() == before + 1;
    }

    CInventoryPage* m_pPage = nullptr;
    std::vector<TRetained<CSceneNode>> m_Kept;
};

const std::vector<uint16_t> ALL_EQUIPMENT { ARTIFACT_SWORD, PURPLE_SWORD, GREEN_BRONZE_SWORD, GREEN_SWORD,
    GREEN_SWORD, GREEN_HELM, WHITE_RING };
// With an orange sword picked up.
const std::vector<uint16_t> WITH_ORANGE { ARTIFACT_SWORD, ORANGE_SWORD, PURPLE_SWORD, GREEN_BRONZE_SWORD,
    GREEN_SWORD, GREEN_SWORD, GREEN_HELM, WHITE_RING };

TEST_F(InventoryPageTest, EachTabIsSortedByQualityLevelAndTemplate)
{
    ExpectLayoutComplete();
    EXPECT_TRUE(Tab(GOODS_TAB)->IsSelected());
    // Quality 2 first; among quality 1 the gem of level 1 before the level-less goods.
    EXPECT_EQ(ShownIDs(m_pPage), (std::vector<uint16_t> { DRILL, AURA, RUBY, STONE, PET_BOOK }));
    EXPECT_EQ(LabelText(m_pPage, SIZE_TEXT), "40");

    ASSERT_TRUE(Click(m_pPage, EQUIPMENT_TAB));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_TRUE(Tab(EQUIPMENT_TAB)->IsSelected());
    EXPECT_EQ(ShownIDs(m_pPage), ALL_EQUIPMENT);
    EXPECT_EQ(LabelText(m_pPage, SIZE_TEXT), "40") << "the slots, not the seven items";
    EXPECT_EQ(CountLabel(m_pPage->GetIcons()[0]), "+0");
}

TEST_F(InventoryPageTest, OnlyTheOtherTabTakesATap)
{
    EXPECT_FALSE(Click(m_pPage, GOODS_TAB)) << "the tab shown takes no touches";
    EXPECT_TRUE(Tab(GOODS_TAB)->IsSelected());
    ASSERT_TRUE(Click(m_pPage, EQUIPMENT_TAB));
    EXPECT_TRUE(Tab(EQUIPMENT_TAB)->IsSelected());
    EXPECT_FALSE(Tab(EQUIPMENT_TAB)->IsTouchEnabled());
    EXPECT_FALSE(Tab(GOODS_TAB)->IsSelected());
    EXPECT_TRUE(Tab(GOODS_TAB)->IsTouchEnabled());
    EXPECT_FALSE(Click(m_pPage, EQUIPMENT_TAB));

    ASSERT_TRUE(Click(m_pPage, GOODS_TAB));
    EXPECT_EQ(ShownIDs(m_pPage), (std::vector<uint16_t> { DRILL, AURA, RUBY, STONE, PET_BOOK }));
    EXPECT_TRUE(Tab(GOODS_TAB)->IsSelected());
    EXPECT_FALSE(Tab(EQUIPMENT_TAB)->IsSelected());
}

TEST_F(InventoryPageTest, TheFilterNarrowsTheEquipmentTabOnly)
{
    m_pPage->SetFilterType(12);
    EXPECT_EQ(ShownIDs(m_pPage), (std::vector<uint16_t> { DRILL, AURA, RUBY, STONE, PET_BOOK }))
        << "the goods tab ignores the filter";
    ToEquipmentTab();
    EXPECT_EQ(ShownIDs(m_pPage),
        (std::vector<uint16_t> { GREEN_BRONZE_SWORD, GREEN_SWORD, GREEN_SWORD, GREEN_HELM }))
        << "switching to the equipment tab applies the stored filter";

    struct SCase
    {
        uint8_t filter;
        std::vector<uint16_t> shown;
    };
    const SCase cases[] = {
        { 0, ALL_EQUIPMENT },
        { 1, { ARTIFACT_SWORD, PURPLE_SWORD, GREEN_BRONZE_SWORD, GREEN_SWORD, GREEN_SWORD } },
        { 3, { GREEN_HELM } },
        { 8, { WHITE_RING } },
        { 10, {} },
        { 11, { WHITE_RING } },
        { 14, { PURPLE_SWORD } },
        { 16, { ARTIFACT_SWORD } },
        { 17, ALL_EQUIPMENT },
        { 255, ALL_EQUIPMENT },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        m_pPage->SetFilterType(c.filter);
        EXPECT_EQ(ShownIDs(m_pPage), c.shown);
    }
}

TEST_F(InventoryPageTest, ACountChangeRefillsItsIconInPlaceAndANewItemTakesItsPlace)
{
    const std::vector<CSceneNode*> before = Pictures();
    CPropIcon* stone = IconOf(m_pPage, At(PLAYER_INVENTORY_GOODS, 0));
    ASSERT_EQ(CountLabel(stone), "X5");
    Receive<CS2C_ConsumeProp>(CMessageBody(sizeof(CS2C_ConsumeProp))
                                  .Put<uint8_t>(4, 0)
                                  .Put<uint16_t>(6, STONE)
                                  .Put<uint32_t>(8, 2));
    EXPECT_EQ(CountLabel(stone), "X3");
    const std::vector<CSceneNode*> after = Pictures();
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i] == before[i], m_pPage->GetIcons()[i] != stone)
            << "only the stone's icon is redrawn";

    ToEquipmentTab();
    ReceivePiece(ORANGE_SWORD);
    EXPECT_EQ(ShownIDs(m_pPage), WITH_ORANGE);
}

// Reaches the template switch that the forge operations make.
struct CPropTemplateAccess : CProp
{
    using CProp::SetTemplate;
};

// The picture each shown item's icon draws, and each icon's place, in grid order.
struct SGrid
{
    std::vector<std::pair<CProp*, CSceneNode*>> pictures;
    std::vector<SPoint> places;
    // Alive while the grid is compared, so no new picture takes an old one's address.
    std::vector<TRetained<CSceneNode>> kept;
};

SGrid GridOf(const CInventoryPage* page)
{
    SGrid grid;
    for (const CPropIcon* icon : page->GetIcons())
        if (icon->IsVisible()) {
            grid.pictures.emplace_back(icon->GetProp(), icon->GetNode()->GetChildByTag(0));
            grid.kept.emplace_back(grid.pictures.back().second);
            grid.places.push_back(icon->GetNode()->GetPosition());
        }
    return grid;
}

CSceneNode* PictureOf(const SGrid& grid, const CProp* item)
{
    for (const auto& shown : grid.pictures)
        if (shown.first == item)
            return shown.second;
    return nullptr;
}

TEST_F(InventoryPageTest, APlacedOrRemovedItemRedrawsOnlyItsIconAndKeepsTheGridSorted)
{
    ToEquipmentTab();
    const SGrid before = GridOf(m_pPage);
    ReceivePiece(ORANGE_SWORD);
    EXPECT_EQ(ShownIDs(m_pPage), WITH_ORANGE);
    const SGrid placed = GridOf(m_pPage);
    for (const auto& shown : before.pictures)
        EXPECT_EQ(PictureOf(placed, shown.first), shown.second) << "only the new item's icon is drawn";

    CProp* purple = At(PLAYER_INVENTORY_EQUIPMENT, 1);
    ASSERT_EQ(purple->GetID(), PURPLE_SWORD);
    Receive<CS2C_RemoveProp>(Removal(PLAYER_INVENTORY_EQUIPMENT, 1));
    const SGrid removed = GridOf(m_pPage);
    EXPECT_EQ(ShownIDs(m_pPage),
        (std::vector<uint16_t> { ARTIFACT_SWORD, ORANGE_SWORD, GREEN_BRONZE_SWORD, GREEN_SWORD, GREEN_SWORD,
            GREEN_HELM, WHITE_RING }));
    for (const auto& shown : removed.pictures)
        EXPECT_EQ(shown.second, PictureOf(placed, shown.first)) << "no icon is drawn again";
    EXPECT_EQ(LabelText(m_pPage, SIZE_TEXT), "40");

    // A full redraw puts every icon where the changes moved them.
    m_pPage->Refresh();
    EXPECT_EQ(GridOf(m_pPage).places, removed.places);
}

TEST_F(InventoryPageTest, AChangeTheGridMissedOrAnUnsortedGridRedrawsItWhole)
{
    ToEquipmentTab();
    // Taken out without an event, as a compound operation does with what it puts on.
    CReference<CProp> helm(At(PLAYER_INVENTORY_EQUIPMENT, 3));
    ASSERT_EQ(helm->GetID(), GREEN_HELM);
    Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->DeleteProp(helm);
    ASSERT_EQ(ShownIDs(m_pPage), ALL_EQUIPMENT);
    Receive<CS2C_RemoveProp>(Removal(PLAYER_INVENTORY_EQUIPMENT, 4));
    EXPECT_EQ(ShownIDs(m_pPage),
        (std::vector<uint16_t> { ARTIFACT_SWORD, PURPLE_SWORD, GREEN_BRONZE_SWORD, GREEN_SWORD, GREEN_SWORD }));

    // A change that moves a piece to another quality (as an inheritance does) leaves its
    // icon in place; the next placed item sorts the whole grid again.
    CProp* ring = At(PLAYER_INVENTORY_EQUIPMENT, 0);
    ASSERT_EQ(ring->GetID(), GREEN_SWORD);
    (ring->*&CPropTemplateAccess::SetTemplate)(CPropTemplate::GetTemplateByID(ORANGE_SWORD));
    Player()->FireProp(ring, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
    std::vector<uint16_t> inPlace = ShownIDs(m_pPage);
    ASSERT_EQ(inPlace.size(), 5u);
    // It was one of the two equal swords, so it stands where one of them stood.
    std::sort(inPlace.begin() + 3, inPlace.end());
    EXPECT_EQ(inPlace, (std::vector<uint16_t> { ARTIFACT_SWORD, PURPLE_SWORD, GREEN_BRONZE_SWORD, GREEN_SWORD, ORANGE_SWORD }));
    ReceivePiece(WHITE_SWORD);
    EXPECT_EQ(ShownIDs(m_pPage),
        (std::vector<uint16_t> {
            ARTIFACT_SWORD, ORANGE_SWORD, PURPLE_SWORD, GREEN_BRONZE_SWORD, GREEN_SWORD, WHITE_SWORD }));
}

TEST_F(InventoryPageTest, ChangesOfTheOtherInventoryOrOfAHiddenPageDoNothing)
{
    const std::vector<CSceneNode*> goods = Pictures();
    Receive<CS2C_RemoveProp>(Removal(PLAYER_INVENTORY_EQUIPMENT, 1));
    EXPECT_EQ(Pictures(), goods);

    m_pPage->SetVisible(false);
    Receive<CS2C_RemoveProp>(Removal(PLAYER_INVENTORY_GOODS, 1));
    EXPECT_EQ(Pictures(), goods);
    ShowPage();
    EXPECT_EQ(ShownIDs(m_pPage), (std::vector<uint16_t> { AURA, RUBY, STONE, PET_BOOK }))
        << "shown again: redrawn";
}

TEST_F(InventoryPageTest, ABatchSaleFreezesTheGridUntilItsAnswer)
{
    ToEquipmentTab();
    ASSERT_TRUE(Click(m_pPage, "Button_2"));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string> { "music/AllButton.wav", "music/AllButton.wav" }))
        << "a touch button sounds at the touch and at its release";
    ASSERT_TRUE(m_pPage->GetBatchSell()->IsVisible());
    ASSERT_TRUE(Click(SellButton(1)));
    EXPECT_EQ(SentBytes(), std::string("\x04\x00\x09\x00\x01\x00", 6));
    EXPECT_FALSE(m_pPage->GetBatchSell()->IsVisible());

    // The server sells the four green pieces: each removal leaves the grid as it was.
    for (uint16_t slot : { 0, 2, 3, 6 })
        Receive<CS2C_RemoveProp>(Removal(PLAYER_INVENTORY_EQUIPMENT, slot));
    Receive<CS2C_ModifyMoney>(CMessageBody(sizeof(CS2C_ModifyMoney)).Put<int32_t>(4, 40));
    EXPECT_EQ(ShownIDs(m_pPage), ALL_EQUIPMENT);
    EXPECT_EQ(Player()->GetMoney(), 140u);

    Receive<CS2C_AnswerBatchSellProp>("");
    EXPECT_EQ(ShownIDs(m_pPage), (std::vector<uint16_t> { ARTIFACT_SWORD, PURPLE_SWORD, WHITE_RING }));
    EXPECT_TRUE(FollowsChanges()) << "answered: the wait is over";
}

TEST_F(InventoryPageTest, ASaleThatWentNowhereWaitsForNoAnswer)
{
    ToEquipmentTab();
    CPlayer* unconnected
        = LogInMainPlayer(WithBags().Item(PLAYER_INVENTORY_EQUIPMENT, 0, Piece(GREEN_SWORD)), nullptr);
    ASSERT_EQ(Player(), unconnected);
    m_pPage->BatchSell(1);
    ShowPage();
    EXPECT_TRUE(FollowsChanges());
    SignOut();
    m_pPage->BatchSell(1);
    SignIn(WithBags());
    ShowPage();
    EXPECT_TRUE(FollowsChanges());
}

TEST_F(InventoryPageTest, AnEndedSessionStopsTheWait)
{
    ToEquipmentTab();
    m_pPage->BatchSell(0);
    ASSERT_FALSE(FollowsChanges()) << "waiting for the answer";
    // The answer never comes: the connection went and a new session began.
    m_pPage->ResetBatchSell();
    SignIn(WithBags().Item(PLAYER_INVENTORY_EQUIPMENT, 0, Piece(GREEN_SWORD)));
    ShowPage();
    Receive<CS2C_RemoveProp>(Removal(PLAYER_INVENTORY_EQUIPMENT, 0));
    EXPECT_TRUE(Shown(m_pPage).empty()) << "item changes redraw the page again";
}

TEST_F(InventoryPageTest, ADraggedTouchActsWhenItBegins)
{
    ToEquipmentTab();
    ASSERT_TRUE(Click(m_pPage, "Button_2"));
    TakeSounds();
    CWidget* sell = SellButton(3);
    const SPoint centre
        = sell->ToWorld({ sell->GetContentSize().width / 2, sell->GetContentSize().height / 2 });
    CTouchInput::Inst().Begin(centre);
    EXPECT_EQ(Sent<CC2S_BatchSellProp>().size(), 1u);
    CTouchInput::Inst().Move(centre);
    CTouchInput::Inst().Cancel();
    EXPECT_EQ(SentBytes(), "");
    EXPECT_EQ(TakeSounds().size(), 3u) << "began, moved and cancelled each sound";
}

TEST_F(InventoryPageTest, ATappedItemOpensTheViewOfItsKind)
{
    auto* detail = new CEquipmentInfoPanel(nullptr, m_Scene.Get());
    auto* dialog = new CPropInfoDialog(nullptr, m_Scene.Get());
    auto* compose = new CGemComposePanel(nullptr, m_Scene.Get());
    const auto tapOpens = [this](CProp* item, CUIFrame* view) {
        TakeSounds();
        ASSERT_TRUE(Tap(IconOf(m_pPage, item)));
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
        if (view) {
            EXPECT_TRUE(view->IsVisible());
            // The views cover the page: closed before the next tap.
            view->GetNode()->SetVisible(false);
        }
    };
    tapOpens(At(PLAYER_INVENTORY_GOODS, 0), dialog);
    EXPECT_EQ(dialog->GetProp(), At(PLAYER_INVENTORY_GOODS, 0));
    tapOpens(At(PLAYER_INVENTORY_GOODS, 4), dialog);
    EXPECT_EQ(dialog->GetProp(), At(PLAYER_INVENTORY_GOODS, 4)) << "an aura has no view of its own";
    tapOpens(At(PLAYER_INVENTORY_GOODS, 2), compose);
    const CPropIcon* gem
        = FrameOf<CPropIcon>(Find(compose, "Image_1:Image_21:Image_16:Image_13:Image_12:Button_6"));
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->GetID(), RUBY);
    // The book panel is still a stand-in: the tap reaches it and nothing else opens.
    tapOpens(At(PLAYER_INVENTORY_GOODS, 3), nullptr);
    EXPECT_FALSE(dialog->IsVisible());

    ToEquipmentTab();
    tapOpens(At(PLAYER_INVENTORY_EQUIPMENT, 1), detail);
    EXPECT_EQ(detail->GetPropEquipment(), At(PLAYER_INVENTORY_EQUIPMENT, 1));
    // Put on from there (the dialogs this test opened lie over the button), the piece
    // goes to the player.
    SentBytes();
    detail->PutOn(nullptr);
    const std::vector<CC2S_Equip> equip = Sent<CC2S_Equip>();
    ASSERT_EQ(equip.size(), 1u);
    EXPECT_EQ(equip[0].m_nOwner, CEquipmentInfoPanel::OWNER_PLAYER);
}

TEST_F(InventoryPageTest, TheSlotCountFollowsAnExtension)
{
    SignIn(WithBags().Diamonds(100));
    Receive<CS2C_ExtendEquipmentInventory>("");
    EXPECT_EQ(LabelText(m_pPage, SIZE_TEXT), "50");
    Receive<CS2C_ExtendEquipmentInventory>("");
    EXPECT_EQ(LabelText(m_pPage, SIZE_TEXT), "50") << "refused by the model without the diamonds";
}

} // namespace
