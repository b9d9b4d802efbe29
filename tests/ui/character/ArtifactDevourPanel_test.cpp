// The artifact devour panel: what it shows, what it offers and chooses, what it
// refuses, the request it sends and what the answer changes.
#include "engine/CTouchInput.h"
#include "ui/character/ItemScreenTest.h"

#include "uikit/CPropIcon.h"
#include "engine/CLoadingBar.h"
#include "protocol/ForgeMessages.h"
#include "protocol/ItemMessages.h"
#include "ui/character/ArtifactDevourPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

const char* const CIRCLE = "Image_1:Image_17:beijingceng:heidi:mofazhen";
const char* const DEVOUR = "Image_1:Image_17:beijingceng:Button_6_0";
const char* const AUTO = "Image_1:Image_17:beijingceng:Button_6";
const char* const CLOSE = "Image_1:Image_17:Button_4";
const char* const CLOSE_PICKER = "Image_1:Image_16:Button_8";
constexpr int DEVOUR_BUTTON = 1; // its tag on the detail panel
constexpr uint16_t NONE = 0xFFFF;

constexpr uint16_t SWORD = 10213; // quality 3, level 10
constexpr uint16_t COPPER = 10203; // quality 3, level 1
constexpr uint16_t GREEN_SWORD = 10211; // quality 1, level 10
constexpr uint16_t BLUE_SWORD = 10212; // quality 2, level 10
constexpr uint16_t BELT = 16001; // quality 1, level 1
constexpr uint16_t HELM = 12001; // quality 1, level 1

SPiece Artifact(uint16_t id, uint8_t lv1, uint8_t lv2, bool special = false, uint8_t exp1 = 0)
{
    SPiece p;
    p.ID = id;
    p.LV1 = lv1;
    p.LV2 = lv2;
    p.Exp1 = exp1;
    p.Special = special ? 1 : 0;
    return p;
}

uint16_t Pos(const CProp* item)
{
    return static_cast<uint16_t>(item->GetPosIndex());
}

// The devour request as the server reads it: the target's equipment-bag address and
// the four material positions.
std::string DevourBody(const CProp* target, std::array<uint16_t, 4> positions)
{
    CMessageBody body(sizeof(CC2S_ArtifactDevour));
    body.Put<uint8_t>(6, PLAYER_INVENTORY_EQUIPMENT).Put<uint16_t>(8, Pos(target));
    for (int k = 0; k < 4; ++k)
        body.Put<uint16_t>(10 + 2 * k, positions[k]);
    return body;
}

} // namespace

class ArtifactDevourPanelTest : public OperationPanelTest<ArtifactDevourPanel>
{
protected:
    std::string Circle(const char* name) const { return Label(std::string(CIRCLE) + ":" + name); }
    // Levels, experience and needed experience of the first and the second level.
    std::string Levels() const
    {
        return Circle("Text_19_0_0_1_0") + " " + Circle("Text_19_1_1_0_1_0") + "/"
            + Circle("Text_19_1_1_0_1_2") + ", " + Circle("Text_19_0_0_1_0_0") + " "
            + Circle("Text_19_1_1_0_1_0_0") + "/" + Circle("Text_19_1_1_0_1_2_0");
    }
    std::string Cost() const { return Circle("Image_1_0:Text_17"); }
    float Bar(const char* path) const { return Find<CLoadingBar>(m_pPanel, path)->GetPercent(); }
    // The items the four slots show.
    std::vector<CProp*> Slots() const
    {
        std::vector<CProp*> shown;
        for (int k = 0; k < ArtifactDevourPanel::SLOTS; ++k)
            shown.push_back(DevourMaterial(m_pPanel, k)->GetProp());
        return shown;
    }
    bool ClickSlot(int k)
    {
        CSceneNode* holder = Find<CSceneNode>(m_pPanel, CIRCLE)->GetChildByTag(k);
        // A filled slot is tapped on its item's picture, which lies over the slot's button.
        auto* slot = dynamic_cast<CWidget*>(holder->GetFirstChild());
        const SSize& size = slot->GetContentSize();
        return Click(CTouchInput::Inst().HitTest(slot->ToWorld({ size.width * 0.5f, size.height * 0.5f })));
    }
    // What the picker offers when a slot is clicked, in no particular order; the
    // picker is closed again with nothing ticked.
    std::vector<CProp*> Offered()
    {
        EXPECT_TRUE(ClickSlot(0));
        std::vector<CProp*> offered = Listed();
        std::sort(offered.begin(), offered.end());
        EXPECT_TRUE(Click(m_pPicker, CLOSE_PICKER));
        return offered;
    }
    static std::vector<CProp*> Sorted(std::vector<CProp*> items)
    {
        std::sort(items.begin(), items.end());
        return items;
    }
};

TEST_F(ArtifactDevourPanelTest, OpensFromTheDetailPanelWithTheTargetsLevelsAndEmptySlots)
{
    EXPECT_EQ(ArtifactDevourPanel::Inst(), m_pPanel);
    EXPECT_FALSE(Shows());
    CPropEquipment* target = GiveEquipment(Artifact(SWORD, 2, 9, false, 50));
    ASSERT_TRUE(OpenFromDetail(target, DEVOUR_BUTTON));
    EXPECT_TRUE(Shows());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_EQ(IconAt(m_pPanel, DEVOUR_TARGET)->GetProp(), target);
    EXPECT_EQ(Slots(), std::vector<CProp*>(4, nullptr));
    EXPECT_EQ(Cost(), "0");

    // The next level's row gives the experience needed; past the table's last row
    // nothing more is needed and the bar is full.
    const struct
    {
        uint8_t Level;
        uint8_t Exp;
        const char* Shown;
        float Percent;
    } cases[] = {
        { 2, 50, "2 50/300", 50 * 100.0f / 300 },
        { 0, 0, "0 0/100", 0.0f },
        { 9, 3, "9 3/", 100.0f },
    };
    for (const auto& c : cases) {
        m_pPanel->ShowPropEquipment(GiveEquipment(Artifact(SWORD, c.Level, 9, false, c.Exp)));
        EXPECT_EQ(Levels(), std::string(c.Shown) + ", 9 0/");
        EXPECT_FLOAT_EQ(Bar("Image_1:Image_22:LoadingBar_1"), c.Percent) << int(c.Level);
        EXPECT_FLOAT_EQ(Bar("Image_1:Image_22_0:LoadingBar_2"), 100.0f);
    }
}

TEST_F(ArtifactDevourPanelTest, OffersOnlyWhatTheTargetCanStillDevour)
{
    CPropEquipment* normal = GiveEquipment(Artifact(COPPER, 1, 0));
    CPropEquipment* special = GiveEquipment(Artifact(COPPER, 0, 1, true));
    GiveEquipment(Piece(COPPER)); // no artifact
    CPropEquipment* worn = GiveEquipment(Artifact(COPPER, 2, 0));
    ASSERT_TRUE(Player()->Equip(worn, nullptr));
    TakeNotices();
    const std::vector<CProp*> both = Sorted({ normal, special });
    const struct
    {
        uint8_t Lv1;
        uint8_t Lv2;
        std::vector<CProp*> Offered;
    } cases[] = {
        { 3, 0, both }, // one level takes both kinds
        { 3, 2, both },
        { 0, 3, { special } },
        // A first level at its highest and no second takes nothing.
        { 10, 0, {} },
        { 0, 10, {} },
        { 10, 10, {} },
        // Offered; the devour itself refuses the kind whose level is at its highest.
        { 10, 3, both },
    };
    for (const auto& c : cases) {
        CPropEquipment* target = GiveEquipment(Artifact(SWORD, c.Lv1, c.Lv2));
        m_pPanel->ShowPropEquipment(target);
        EXPECT_EQ(Offered(), c.Offered) << int(c.Lv1) << "/" << int(c.Lv2);
        // Not a candidate for the next target.
        Player()->DestroyProp(PLAYER_INVENTORY_EQUIPMENT, Pos(target), false);
        TakeNotices();
    }
}

TEST_F(ArtifactDevourPanelTest, TheChoiceFillsTheSlotsInOrderAndTheCostCountsEachKind)
{
    // First level 1 (the row of level 2: 1000 money a piece), second level 2 (the row
    // of level 3: 1500).
    CPropEquipment* target = GiveEquipment(Artifact(SWORD, 1, 2));
    CPropEquipment* belt = GiveEquipment(Artifact(BELT, 1, 0));
    CPropEquipment* copper = GiveEquipment(Artifact(COPPER, 1, 0));
    CPropEquipment* special = GiveEquipment(Artifact(SWORD, 0, 1, true));
    m_pPanel->ShowPropEquipment(target);

    ASSERT_TRUE(ClickPanel(AUTO));
    EXPECT_EQ(Slots(), (std::vector<CProp*> { belt, copper, special, nullptr }));
    EXPECT_EQ(Cost(), "3500");

    // Two ticked in the picker: the first two slots, the others emptied.
    ASSERT_TRUE(ClickSlot(3));
    ASSERT_TRUE(Click(RowWidget(0, "CheckBox_3")));
    ASSERT_TRUE(Click(RowWidget(2, "CheckBox_3")));
    const std::vector<CProp*> ticked { Rows()[0]->GetProp(), Rows()[2]->GetProp() };
    ASSERT_TRUE(Click(m_pPicker, CLOSE_PICKER));
    EXPECT_EQ(Slots(), (std::vector<CProp*> { ticked[0], ticked[1], nullptr, nullptr }));
    int cost = 0;
    for (CProp* item : ticked)
        cost += static_cast<CPropEquipment*>(item)->IsSpecial() ? 1500 : 1000;
    EXPECT_EQ(Cost(), std::to_string(cost));

    // Closing the picker with nothing ticked empties every slot.
    ASSERT_TRUE(ClickSlot(0));
    ASSERT_TRUE(Click(m_pPicker, CLOSE_PICKER));
    EXPECT_EQ(Slots(), std::vector<CProp*>(4, nullptr));
    EXPECT_EQ(Cost(), "0");
    EXPECT_EQ(SentBytes(), "");

    // A level past the table's last row costs nothing to feed.
    m_pPanel->ShowPropEquipment(GiveEquipment(Artifact(SWORD, 9, 2)));
    m_pPanel->OnSelected({ belt, special });
    EXPECT_EQ(Cost(), "1500");
}

TEST_F(ArtifactDevourPanelTest, TheAutomaticChoiceTakesThePlainestFirst)
{
    CPropEquipment* target = GiveEquipment(Artifact(SWORD, 3, 0));
    // Lowest quality, then lowest level, then the highest template id first.
    CPropEquipment* blue = GiveEquipment(Artifact(BLUE_SWORD, 1, 0));
    CPropEquipment* copper = GiveEquipment(Artifact(COPPER, 1, 0));
    CPropEquipment* helm = GiveEquipment(Artifact(HELM, 1, 0));
    CPropEquipment* green = GiveEquipment(Artifact(GREEN_SWORD, 1, 0));
    CPropEquipment* belt = GiveEquipment(Artifact(BELT, 1, 0));
    m_pPanel->ShowPropEquipment(target);
    ASSERT_TRUE(ClickPanel(AUTO));
    EXPECT_EQ(Slots(), (std::vector<CProp*> { belt, helm, green, blue }));

    // Fewer than four: the first slots, the rest empty.
    for (CProp* item : std::vector<CProp*> { belt, helm, green })
        Player()->DestroyProp(PLAYER_INVENTORY_EQUIPMENT, Pos(item), false);
    ASSERT_TRUE(ClickPanel(AUTO));
    EXPECT_EQ(Slots(), (std::vector<CProp*> { blue, copper, nullptr, nullptr }));
}

TEST_F(ArtifactDevourPanelTest, RefusesWhatTheModelWouldAndSendsTheRest)
{
    CPropEquipment* normal = GiveEquipment(Artifact(COPPER, 1, 0));
    CPropEquipment* special = GiveEquipment(Artifact(COPPER, 0, 1, true));
    const struct
    {
        uint8_t Lv1;
        uint8_t Lv2;
        std::vector<CProp*> Chosen;
        const char* Refusal; // null: sent
    } cases[] = {
        { 3, 0, {}, nullptr },
        { 3, 0, { normal, special }, nullptr },
        { 10, 3, { special }, nullptr },
        { 10, 0, {}, "ArtifactLV1_is_max" },
        { 10, 3, { special, normal }, "ArtifactLV1_is_max" },
        { 3, 10, { special }, "ArtifactLV2_is_max" },
        { 0, 3, { normal }, "Requset_failure" },
        { 0, 0, {}, "Requset_failure" },
    };
    for (const auto& c : cases) {
        CPropEquipment* target = GiveEquipment(Artifact(SWORD, c.Lv1, c.Lv2));
        m_pPanel->ShowPropEquipment(target);
        m_pPanel->OnSelected(c.Chosen);
        TakeSounds();
        ASSERT_TRUE(ClickPanel(DEVOUR));
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
        std::array<uint16_t, 4> positions { NONE, NONE, NONE, NONE };
        for (size_t k = 0; k < c.Chosen.size(); ++k)
            positions[k] = Pos(c.Chosen[k]);
        EXPECT_EQ(TakeNotices(), c.Refusal ? Text(c.Refusal) : "") << int(c.Lv1) << "/" << int(c.Lv2);
        EXPECT_EQ(SentBytes(), c.Refusal ? "" : PackageBytes(32, DevourBody(target, positions)))
            << int(c.Lv1) << "/" << int(c.Lv2);
        EXPECT_TRUE(Shows());
    }
}

TEST_F(ArtifactDevourPanelTest, TheAnswerDevoursTheMaterialsAndEmptiesTheSlots)
{
    CPropEquipment* target = GiveEquipment(Artifact(SWORD, 1, 0, false, 199));
    CPropEquipment* first = GiveEquipment(Artifact(BELT, 1, 0));
    CPropEquipment* second = GiveEquipment(Artifact(COPPER, 0, 1, true));
    const std::array<uint16_t, 4> positions { Pos(first), Pos(second), NONE, NONE };
    ASSERT_TRUE(OpenFromDetail(target, DEVOUR_BUTTON));
    ASSERT_TRUE(ClickPanel(AUTO));
    // Each kind at the price of the level it is counted for: 1000 for the first
    // level's next row, 500 for the second's.
    ASSERT_EQ(Cost(), "1500");
    ASSERT_TRUE(ClickPanel(DEVOUR));
    const std::string body = DevourBody(target, positions);
    ASSERT_EQ(SentBytes(), PackageBytes(32, body));

    const uint32_t money = Player()->GetMoney();
    Receive<CS2C_ArtifactDevour>(body);
    // One level takes both kinds: 199 + 2 reaches the 200 of level 2.
    EXPECT_EQ(target->GetArtifactLV1(), 2);
    EXPECT_EQ(Player()->GetMoney(), money - 1500);
    EXPECT_EQ(Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetUseSize(), 1);
    EXPECT_EQ(Levels(), "2 1/300, 0 0/100");
    EXPECT_EQ(Slots(), std::vector<CProp*>(4, nullptr));
    EXPECT_EQ(Cost(), "0");
    EXPECT_TRUE(Shows());
    // The detail panel under it shows the new level.
    EXPECT_NE(Shown(RichTextIn(m_pDetail, DETAIL_TEXT)).find("Artifact level 2"), std::string::npos);
}

TEST_F(ArtifactDevourPanelTest, AMaterialThatLeavesTheBagEmptiesItsSlot)
{
    CPropEquipment* target = GiveEquipment(Artifact(SWORD, 3, 0));
    CPropEquipment* sold = GiveEquipment(Artifact(COPPER, 1, 0));
    CPropEquipment* putOn = GiveEquipment(Artifact(BELT, 1, 0));
    CPropEquipment* kept = GiveEquipment(Artifact(BLUE_SWORD, 1, 0));
    m_pPanel->ShowPropEquipment(target);
    m_pPanel->OnSelected({ sold, putOn, kept });
    ASSERT_EQ(Cost(), "6000");

    // Another item's change leaves the choice as it is.
    GiveGoods(101, 2);
    EXPECT_EQ(Slots(), (std::vector<CProp*> { sold, putOn, kept, nullptr }));
    Receive<CS2C_RemoveProp>(CMessageBody(sizeof(CS2C_RemoveProp))
                                 .Put<uint8_t>(4, PLAYER_INVENTORY_EQUIPMENT)
                                 .Put<uint16_t>(6, Pos(sold)));
    ASSERT_TRUE(Player()->Equip(putOn, nullptr));
    TakeNotices();
    EXPECT_EQ(Slots(), (std::vector<CProp*> { nullptr, nullptr, kept, nullptr }));
    EXPECT_EQ(Cost(), "2000");
    ASSERT_TRUE(ClickPanel(DEVOUR));
    EXPECT_EQ(SentBytes(), PackageBytes(32, DevourBody(target, { NONE, NONE, Pos(kept), NONE })));

    // The target itself gone: its address names another item now, or none.
    Player()->DestroyProp(PLAYER_INVENTORY_EQUIPMENT, Pos(target), false);
    TakeNotices();
    ASSERT_TRUE(ClickPanel(DEVOUR));
    EXPECT_EQ(TakeNotices(), Text("Requset_failure"));
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(ArtifactDevourPanelTest, ClosedItIgnoresTheAnswerAndReopensEmpty)
{
    CPropEquipment* target = GiveEquipment(Artifact(SWORD, 3, 0));
    GiveEquipment(Artifact(COPPER, 1, 0));
    m_pPanel->ShowPropEquipment(target);
    ASSERT_TRUE(ClickPanel(AUTO));
    ASSERT_TRUE(ClickPanel(DEVOUR));
    const std::string body = SentBytes().substr(4);
    TakeSounds();
    ASSERT_TRUE(ClickPanel(CLOSE));
    EXPECT_FALSE(Shows());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });

    Receive<CS2C_ArtifactDevour>(body);
    EXPECT_EQ(target->GetArtifactExp1(), 1);
    EXPECT_EQ(Levels(), "3 0/400, 0 0/100");

    // A choice for one target is not carried to the next.
    CPropEquipment* material = GiveEquipment(Artifact(COPPER, 1, 0));
    CPropEquipment* other = GiveEquipment(Artifact(SWORD, 0, 2));
    m_pPanel->ShowPropEquipment(target);
    m_pPanel->OnSelected({ material });
    ASSERT_EQ(Cost(), "2000");
    m_pPanel->ShowPropEquipment(other);
    EXPECT_EQ(Slots(), std::vector<CProp*>(4, nullptr));
    EXPECT_EQ(Cost(), "0");
    EXPECT_EQ(Levels(), "0 0/100, 2 0/300");
}
