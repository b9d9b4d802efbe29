// The character sheet and the equipment tab: what the sheet shows of the bound player and
// how it follows the player's events, the better-item markers, the slot taps, the cloak
// popup, the title, and binding again after a re-login.
#include "ui/character/ItemScreenTest.h"

#include "uikit/CPropIcon.h"
#include "battle/CPlayerCharacter.h"
#include "engine/CTextLabel.h"
#include "model/EPlayerEvent.h"
#include "model/SPropChangeEvent.h"
#include "protocol/ExchangeMessages.h"
#include "ui/character/CEquipmentPage.h"
#include "ui/character/CRonglianPanel.h"
#include "ui/character/CStrengthenPage.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t GREEN_PRIEST_SWORD = 10211; // level 10
constexpr uint16_t PRIEST_SWORD = 10213; // level 10, purple
constexpr uint16_t MAGE_SWORD = 10115; // level 10, the highest quality, another profession
constexpr uint16_t GREEN_HELM = 12001;
constexpr uint16_t WHITE_RING = 17000;
constexpr uint16_t COPPER_BOOTS = 19001;

const char* const AMULET_HOLDER = "heidi:Button_8_0_2_5_0:Panel_amulet";
const char* const CLOAK_HOLDER = "heidi:Button_8:Panel_cloak";
const char* const TITLE_HOLDER = "heidi:Image_1:Panel_1";

class EquipmentPageTest : public ItemScreenTest
{
protected:
    PlayerBlock StartingPlayer() const override
    {
        PlayerBlock block = ItemScreenTest::StartingPlayer();
        block.Name("Hero").Bag(PLAYER_INVENTORY_EQUIPMENT, 20).Bag(PLAYER_INVENTORY_PET, 5);
        block.Wear(0, ReadPiece(Piece(GREEN_PRIEST_SWORD)).GetPtr()).Wear(7, ReadPiece(Piece(WHITE_RING)).GetPtr());
        block.Record().m_nAmuletLevel = 3;
        block.Record().m_nCloakLevel = 3;
        block.Record().m_nAchievementLevel = 20;
        return block;
    }
    void SetUp() override
    {
        ItemScreenTest::SetUp();
        m_pPicker = new CEquipmentChangePanel(nullptr, m_Scene.Get());
        m_pDetails = new CEquipmentInfoPanel(nullptr, m_Scene.Get());
        m_pPage = new CEquipmentPage(nullptr, m_Scene.Get());
        ShowPage();
    }
    // As the main screen does: every page hidden once built, then the tab's shown.
    void ShowPage()
    {
        m_pPage->SetVisible(false);
        m_pPage->SetVisible(true);
    }
    std::string Label(const char* path) { return LabelText(m_pPage, path); }
    CTextLabel* Attr(int tag) const
    {
        return dynamic_cast<CTextLabel*>(Find(m_pPage, "Image_3")->GetChildByTag(tag));
    }
    bool Marked(uint8_t slot) const { return Markers(slot) != 0; }
    size_t Markers(uint8_t slot) const
    {
        size_t n = 0;
        for (const CSceneNode* child : m_pPage->GetPropIcon(slot)->GetNode()->GetChildren())
            n += child->GetTag() == CEquipmentPage::MARKER_TAG ? 1 : 0;
        return n;
    }
    std::vector<std::string> Held(const char* path) { return ChildNames(Find(m_pPage, path)); }
    void FireItemEvent(CProp* item, uint32_t kind, uint16_t position)
    {
        SPropChangeEvent event;
        event.m_pProp = item;
        event.m_nKind = kind;
        event.m_nPosition = position;
        Player()->Trigger(PLAYER_EVENT_PROP_CHANGED, &event);
    }

    CEquipmentChangePanel* m_pPicker = nullptr;
    CEquipmentInfoPanel* m_pDetails = nullptr;
    CEquipmentPage* m_pPage = nullptr;
};

TEST_F(EquipmentPageTest, TheFirstShowBindsTheSheetToTheMainPlayer)
{
    ExpectLayoutComplete();
    EXPECT_EQ(CEquipmentPage::Inst(), m_pPage);
    const CPlayerCharacter* hero = Player()->GetCharacter();
    EXPECT_EQ(Label("heidi:Image_1:Text_169_0_0"), "Hero");
    EXPECT_EQ(Label("heidi:Image_1:Text_169_0"), "20");
    EXPECT_EQ(Label("Text_1_0"), std::to_string(Player()->GetZhanli()));
    for (int n : { 0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 })
        EXPECT_EQ(Attr(n)->GetString(), std::to_string(hero->GetAttr(static_cast<ECharAttribute>(n)))) << n;
    EXPECT_EQ(Label("Image_8:Image_22:LoadingBar_2:Text_5"), std::to_string(hero->GetAttr(CHAR_ATTR_HP)));
    EXPECT_EQ(Label("Image_8:Image_23:LoadingBar_3:Text_7"), std::to_string(hero->GetAttr(CHAR_ATTR_MP)));
    // The priest's two figures, the amulet and cloak art of level 3, and the highest
    // title for an achievement level past the last.
    EXPECT_EQ(Held("heidi:Panel_1"), std::vector<std::string> { "xinxi2" });
    EXPECT_EQ(Held("Panel_1"), std::vector<std::string> { "lihui2" });
    EXPECT_EQ(Held(AMULET_HOLDER), std::vector<std::string> { "hufu3" });
    EXPECT_EQ(Held(CLOAK_HOLDER), std::vector<std::string> { "pifeng2" });
    EXPECT_EQ(Held(TITLE_HOLDER), std::vector<std::string> { "taiyangwang15" });
    // The art is drawn at 100 x 100 and scaled to its holder.
    EXPECT_FLOAT_EQ(Find(m_pPage, AMULET_HOLDER)->GetFirstChild()->GetScaleX(), 0.7f);
    EXPECT_EQ(m_pPage->GetPropIcon(0)->GetProp(), Player()->GetEquipment(0));
    EXPECT_EQ(m_pPage->GetPropIcon(7)->GetProp(), Player()->GetEquipment(7));
    EXPECT_EQ(m_pPage->GetPropIcon(1)->GetProp(), nullptr);
    EXPECT_EQ(m_pPage->GetPropIcon(10), nullptr);
    EXPECT_EQ(m_pPage->GetEquipment(10), nullptr);
    // Bound: the sheet follows the main player's events.
    Player()->GetCharacter()->ModifyOrigAttr(CHAR_ATTR_ATTACK_MIN, 10);
    EXPECT_EQ(Label("Text_1_0"), std::to_string(Player()->GetZhanli()));
}

TEST_F(EquipmentPageTest, TheTitleFollowsTheAchievementLevelUpToTheLast)
{
    const struct
    {
        uint8_t Level;
        const char* Title;
    } cases[] = { { 0, "shouweizhe1" }, { 13, "mieshizhe14" }, { 14, "taiyangwang15" } };
    std::string shown = "taiyangwang15";
    for (const auto& c : cases) {
        PlayerBlock block = StartingPlayer();
        block.Record().m_nAchievementLevel = c.Level;
        SignIn(block);
        // Only a re-binding draws the title again.
        ShowPage();
        EXPECT_EQ(Held(TITLE_HOLDER), std::vector<std::string> { shown }) << int(c.Level);
        m_pPage->ReInit();
        ShowPage();
        EXPECT_EQ(Held(TITLE_HOLDER), std::vector<std::string> { c.Title }) << int(c.Level);
        shown = c.Title;
    }
}

TEST_F(EquipmentPageTest, WornItemsFollowTheMainPlayersOwnEquipmentOnly)
{
    CPropEquipment* sword = GiveEquipment(Piece(PRIEST_SWORD));
    CPropEquipment* old = Player()->GetEquipment(0);
    ASSERT_TRUE(Player()->Equip(sword, nullptr));
    EXPECT_EQ(m_pPage->GetPropIcon(0)->GetProp(), sword);
    EXPECT_NE(old, sword);

    // A pet's piece put on is not the sheet's.
    CPropPet* fox = GivePet();
    CPropEquipment* helm = GiveEquipment(Piece(GREEN_HELM));
    ASSERT_TRUE(Player()->Equip(helm, fox));
    EXPECT_EQ(m_pPage->GetPropIcon(2)->GetProp(), nullptr);

    // A change to the worn ring redraws its icon; one to a piece in the bag redraws none.
    // (A redrawn icon has a new picture: the old one is marked by a name of ours.)
    CPropIcon* ring = m_pPage->GetPropIcon(7);
    const auto redrawn = [ring] { return ring->GetNode()->GetChildByTag(0)->GetName() != "seen"; };
    ring->GetNode()->GetChildByTag(0)->SetName("seen");
    FireItemEvent(Player()->GetEquipment(7), PROP_CHANGE_CHANGED, 0);
    EXPECT_TRUE(redrawn());
    CPropEquipment* bagRing = GiveEquipment(Piece(WHITE_RING));
    ring->GetNode()->GetChildByTag(0)->SetName("seen");
    FireItemEvent(bagRing, PROP_CHANGE_CHANGED, 0);
    EXPECT_FALSE(redrawn());

    // Taking the sword off empties the slot.
    ASSERT_TRUE(Player()->UnEquip(sword, nullptr));
    EXPECT_EQ(m_pPage->GetPropIcon(0)->GetProp(), nullptr);
}

TEST_F(EquipmentPageTest, TheAttackLineIsLaidOutFromTheLabelWidths)
{
    CTextLabel* low = Attr(CHAR_ATTR_ATTACK_MIN);
    CTextLabel* separator = Find<CTextLabel>(m_pPage, "Image_3:Text_14_2_0_0");
    CTextLabel* high = Attr(CHAR_ATTR_ATTACK_MAX);
    const auto expectLine = [&](const char* when) {
        EXPECT_FLOAT_EQ(separator->GetPositionX(), low->GetPositionX() + low->GetContentSize().width) << when;
        EXPECT_FLOAT_EQ(high->GetPositionX(), separator->GetPositionX() + separator->GetContentSize().width)
            << when;
    };
    expectLine("shown");
    const float before = high->GetPositionX();
    CPlayerCharacter* hero = Player()->GetCharacter();
    hero->ModifyOrigAttr(CHAR_ATTR_ATTACK_MIN, 100000);
    Player()->Trigger(PLAYER_EVENT_ATTR_0 + CHAR_ATTR_ATTACK_MIN, reinterpret_cast<void*>(CHAR_ATTR_ATTACK_MIN));
    EXPECT_EQ(low->GetString(), std::to_string(hero->GetAttr(CHAR_ATTR_ATTACK_MIN)));
    expectLine("wider minimum");
    EXPECT_GT(high->GetPositionX(), before);
}

TEST_F(EquipmentPageTest, AStrongerWearablePieceInTheBagMarksItsSlot)
{
    // The bag's pieces against the green sword worn: stronger and wearable marks it,
    // another profession's piece or an equal one does not.
    const struct
    {
        uint16_t ID;
        bool Marks;
    } cases[] = { { GREEN_PRIEST_SWORD, false }, { MAGE_SWORD, false }, { PRIEST_SWORD, true } };
    const unsigned int worn = Player()->GetEquipment(0)->CalcZhanli();
    for (const auto& c : cases) {
        CPropEquipment* piece = GiveEquipment(Piece(c.ID));
        if (c.ID == GREEN_PRIEST_SWORD)
            ASSERT_EQ(piece->CalcZhanli(), worn);
        else
            ASSERT_GT(piece->CalcZhanli(), worn) << c.ID;
        EXPECT_EQ(Marked(0), c.Marks) << c.ID;
    }
    // An empty slot counts as no power: the bag's helm marks the head on the next show.
    GiveEquipment(Piece(GREEN_HELM));
    EXPECT_FALSE(Marked(2));
    ShowPage();
    EXPECT_TRUE(Marked(2));
    ShowPage();
    EXPECT_EQ(Markers(0), 1u);
    EXPECT_EQ(Markers(2), 1u);
    EXPECT_EQ(ChildNames(m_pPage->GetPropIcon(2)->GetNode()).back(), "xin");

    // Putting the helm on clears its marker at once.
    ASSERT_TRUE(Player()->Equip(Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(3), nullptr));
    EXPECT_FALSE(Marked(2));
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(EquipmentPageTest, ASlotTapOpensTheWornPieceOrThePickerForThatSlot)
{
    // A worn item's icon covers its frame and takes the tap.
    for (uint8_t slot : { 0, 7 }) {
        CWidget* picture
            = dynamic_cast<CWidget*>(m_pPage->GetPropIcon(slot)->GetNode()->GetChildByTag(0)->GetFirstChild());
        ASSERT_TRUE(Click(picture)) << int(slot);
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
        EXPECT_TRUE(m_pDetails->IsVisible());
        EXPECT_EQ(m_pDetails->GetPropEquipment(), Player()->GetEquipment(slot));
        m_pDetails->SetVisible(false);
    }

    // An empty slot's frame: the picker offers what fits that slot (boots, not the ring).
    CPropEquipment* boots = GiveEquipment(Piece(COPPER_BOOTS));
    GiveEquipment(Piece(WHITE_RING));
    TakeSounds();
    ASSERT_TRUE(Click(m_pPage, "heidi:Image_s9"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_FALSE(m_pDetails->IsVisible());
    EXPECT_TRUE(m_pPicker->IsVisible());
    std::vector<CProp*> offered;
    for (CEquipmentInfoItem* row : PickerRows(m_pPicker))
        if (row->IsVisible())
            offered.push_back(row->GetProp());
    EXPECT_EQ(offered, std::vector<CProp*> { boots });
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(EquipmentPageTest, TheCloakPopupShowsTheValuesOfTheCurrentLevel)
{
    ASSERT_TRUE(Click(m_pPage, "heidi:Button_8"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    CWidget* popup = Find(m_pPage, "Image_7");
    ASSERT_NE(popup, nullptr);
    ExpectLayoutComplete();
    const auto text = [&](const char* name) {
        return FindChild<CTextLabel>(popup, (std::string("Image_4:") + name).c_str())->GetString();
    };
    // The sample's third cloak row: each primary attribute +15, three stones a strengthening.
    EXPECT_EQ(text("Text_1"), "Cloak +3");
    EXPECT_EQ(text("Text_2"), "A cloak of level 3.");
    for (const char* name : { "Text_3", "Text_4", "Text_5", "Text_6" })
        EXPECT_EQ(text(name), "15") << name;
    EXPECT_EQ(text("Text_7"), std::to_string(Player()->GetZhanli()));
    EXPECT_EQ(text("Text_8_1"), "3");
    EXPECT_FALSE(FindChild<CWidget>(popup, "Image_4:Text_8_0")->IsVisible());
    EXPECT_FALSE(FindChild<CWidget>(popup, "Image_4:Text_9")->IsVisible());

    ASSERT_TRUE(Click(FindChild<CWidget>(popup, "Image_4:Button_2")));
    EXPECT_FALSE(popup->IsVisible());

    // A stronger cloak since: the next tap shows its level, in the same popup.
    PlayerBlock block = StartingPlayer();
    block.Record().m_nCloakLevel = 5;
    SignIn(block);
    ASSERT_TRUE(Click(m_pPage, "heidi:Button_8"));
    EXPECT_EQ(Find(m_pPage, "Image_7"), popup);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(text("Text_1"), "Cloak +5");

    // Without a cloak nothing opens; the tap still sounds.
    popup->SetVisible(false);
    TakeSounds();
    block.Record().m_nCloakLevel = 0;
    SignIn(block);
    ASSERT_TRUE(Click(m_pPage, "heidi:Button_8"));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
}

TEST_F(EquipmentPageTest, TheCloakPopupsShortcutOpensTheForgeOnTheCloak)
{
    auto* forge = new CRonglianPanel(nullptr, m_Scene.Get());
    ASSERT_TRUE(Click(m_pPage, "heidi:Button_8"));
    ASSERT_TRUE(Click(Find(m_pPage, "Image_7:Image_4:Button_2_0")));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string> { "music/AllButton.wav", "music/AllButton.wav" }));
    EXPECT_FALSE(Find(m_pPage, "Image_7")->IsVisible());
    EXPECT_EQ(forge->GetCurrentPage(), CRonglianPanel::PAGE_STRENGTHEN);
    auto* strengthen = dynamic_cast<CStrengthenPage*>(forge->GetPage(CRonglianPanel::PAGE_STRENGTHEN));
    ASSERT_NE(strengthen, nullptr);
    EXPECT_TRUE(strengthen->IsCloakView());
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(EquipmentPageTest, AReloginBindsTheNextShowToTheNewPlayer)
{
    PlayerBlock block = StartingPlayer();
    block.Name("Other").Level(30);
    block.Record().m_nAmuletLevel = 0;
    SignIn(block);
    // The main screen resets its pages at every login; until the next show the page
    // follows nobody, and an amulet answer meanwhile redraws nothing from the old player.
    m_pPage->ReInit();
    Receive<CS2C_Hufuduihuan>(CMessageBody(sizeof(CS2C_Hufuduihuan)).Put<uint16_t>(4, 30).Put<uint8_t>(6, 1));
    EXPECT_EQ(Label("heidi:Image_1:Text_169_0_0"), "Hero");

    ShowPage();
    EXPECT_EQ(Label("heidi:Image_1:Text_169_0_0"), "Other");
    EXPECT_EQ(Label("heidi:Image_1:Text_169_0"), "30");
    EXPECT_EQ(Held(AMULET_HOLDER), std::vector<std::string> { "hufu1" });
    // The new player's events reach the sheet.
    CPropEquipment* sword = GiveEquipment(Piece(PRIEST_SWORD));
    ASSERT_TRUE(Player()->Equip(sword, nullptr));
    EXPECT_EQ(m_pPage->GetPropIcon(0)->GetProp(), sword);
}

} // namespace
