// The artifact fuse panel: the one material it offers, its refusals, the request and
// the fused piece the answer shows.
#include "ui/character/ItemScreenTest.h"

#include "uikit/CPropIcon.h"
#include "protocol/ForgeMessages.h"
#include "protocol/ItemMessages.h"
#include "ui/character/ArtifactFusePanel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Drives the fuse panel with clicks and incoming messages, then compares its icon slots, name
// labels, notices, sounds and sent bytes. The helpers build pieces and the expected message body,
// and the fixture reads the panel by widget path. A test sets the target through the detail
// panel's button or ShowPropEquipment, then the material through the picker or OnSelected, before
// it presses the fuse button. Request and answer share one body layout, so the same string serves
// for both directions. Reading sounds, notices or sent bytes also empties them, so some reads are
// there just to drop earlier ones.
const char* const FRAME = "Image_1:Image_24:Image_19:Image_11:Image_10";
constexpr int FUSE_BUTTON = 3; // its tag on the detail panel

constexpr uint16_t SWORD = 10213;
constexpr uint16_t COPPER = 10203;
constexpr uint16_t HELM = 12001;

// An ordinary piece carries its level in LV1 and a special one in LV2. A piece with both levels
// above zero counts as already fused, and one with both at zero is no artifact for the panel.
SPiece Artifact(uint16_t id, uint8_t lv1, uint8_t lv2, bool special)
{
    SPiece p;
    p.ID = id;
    p.LV1 = lv1;
    p.LV2 = lv2;
    p.Special = special ? 1 : 0;
    return p;
}

// Narrowed to the 16 bits the messages carry. Call it while the piece is still in the bag, since
// the position belongs to its place there.
uint16_t Pos(const CProp* item)
{
    return static_cast<uint16_t>(item->GetPosIndex());
}

// Offsets count from the start of the whole package, whose first four bytes are not part of this
// body. A target at position 4 and a material at 5 put 4 at offset 8 and 5 at offset 10.
std::string FuseBody(const CProp* target, const CProp* material)
{
    return CMessageBody(sizeof(CC2S_ArtifactFuse))
        .Put<uint8_t>(6, PLAYER_INVENTORY_EQUIPMENT)
        .Put<uint16_t>(8, Pos(target))
        .Put<uint16_t>(10, Pos(material));
}

} // namespace

class ArtifactFusePanelTest : public OperationPanelTest<ArtifactFusePanel>
{
protected:
    std::string InFrame(const char* name) const { return std::string(FRAME) + ":" + name; }
    // The target's, the material's and the result's names.
    std::string Names() const
    {
        // An empty label leaves nothing between its bars, so "Bronze Sword||" means a target with
        // neither material nor result.
        return Label(InFrame("Text_7")) + "|" + Label(InFrame("Text_7_0")) + "|"
            + Label(InFrame("Text_7_0_0"));
    }
    // The single-choice picker's items, opened from the material slot and closed again.
    std::vector<CProp*> Offered()
    {
        // The list has to be read while the picker is open. The closing click picks nothing, so
        // the material slot stays as it was.
        EXPECT_TRUE(ClickPanel(InFrame("Image_2_0:Button_16")));
        std::vector<CProp*> offered = Listed();
        EXPECT_TRUE(Click(m_pPicker, "Image_1:Image_16:Button_8"));
        return offered;
    }
};

TEST_F(ArtifactFusePanelTest, OffersOnlyAnArtifactOfTheSameTypeAndTheOtherKind)
{
    // The target is ordinary with level 3, so a match must be special, of the same type, above
    // level 0 and in the bag. Each piece below except the first breaks just one of these
    // conditions.
    CPropEquipment* target = GiveEquipment(Artifact(SWORD, 3, 0, false));
    CPropEquipment* fits = GiveEquipment(Artifact(COPPER, 0, 1, true));
    CPropEquipment* sameKind = GiveEquipment(Artifact(COPPER, 1, 0, false));
    GiveEquipment(Artifact(HELM, 0, 1, true));
    GiveEquipment(Artifact(COPPER, 0, 0, true));
    CPropEquipment* worn = GiveEquipment(Artifact(COPPER, 0, 2, true));
    // Worn, this piece leaves the bag, so it is not offered although its type, kind and level
    // would fit.
    ASSERT_TRUE(Player()->Equip(worn, nullptr));
    TakeNotices();

    ASSERT_TRUE(OpenFromDetail(target, FUSE_BUTTON));
    EXPECT_EQ(ArtifactFusePanel::Inst(), m_pPanel);
    EXPECT_TRUE(Shows());
    EXPECT_EQ(IconAt(m_pPanel, FUSE_TARGET)->GetProp(), target);
    EXPECT_EQ(Names(), "Bronze Sword||");
    EXPECT_EQ(Offered(), std::vector<CProp*> { fits });

    // Picked with the row's button: the slot and the name show it.
    ASSERT_TRUE(ClickPanel(InFrame("Image_2_0:Button_16")));
    // Drops the sounds of opening the picker, so the next check sees those of the pick alone.
    TakeSounds();
    ASSERT_TRUE(Click(RowWidget(0, "Button_4")));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string> { "music/zhuangbei.wav", "music/AllButton.wav" }));
    EXPECT_EQ(IconAt(m_pPanel, FUSE_MATERIAL)->GetProp(), fits);
    EXPECT_EQ(Names(), "Bronze Sword|Copper Sword|");

    // A special target takes the ordinary ones.
    CPropEquipment* special = GiveEquipment(Artifact(SWORD, 0, 2, true));
    // Changes the target without closing the panel. The first target now lies in the bag as an
    // ordinary piece and becomes a candidate itself, while the special one that fitted before
    // drops out.
    m_pPanel->ShowPropEquipment(special);
    std::vector<CProp*> offered = Offered();
    // Both lists are sorted by pointer because the test does not fix the order in which the picker
    // lists its items.
    std::sort(offered.begin(), offered.end());
    std::vector<CProp*> ordinary { target, sameKind };
    std::sort(ordinary.begin(), ordinary.end());
    EXPECT_EQ(offered, ordinary);
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(ArtifactFusePanelTest, RefusesBeforeSending)
{
    // One row per condition: no material chosen, a target that already has both levels, one coin
    // short of the 50000 price, and exactly the price, which is enough.
    const struct
    {
        uint32_t Money;
        bool Chosen;
        uint8_t TargetLv2;
        const char* Refusal; // null: sent
    } cases[] = {
        { 100000, false, 0, "Requset_failure" },
        { 100000, true, 1, "Requset_failure" },
        { 49999, true, 0, "general_info_lack_coin" },
        { 50000, true, 0, nullptr },
    };
    for (const auto& c : cases) {
        SignIn(PlayerBlock().Work(2).Level(20).Money(c.Money));
        CPropEquipment* target = GiveEquipment(Artifact(SWORD, 3, c.TargetLv2, false));
        CPropEquipment* material = GiveEquipment(Artifact(COPPER, 0, 1, true));
        m_pPanel->ShowPropEquipment(target);
        // Hands the choice straight to the panel without the picker. In the first row the material
        // is in the bag but stays unchosen.
        if (c.Chosen)
            m_pPanel->OnSelected({ material });
        TakeSounds();
        ASSERT_TRUE(ClickPanel(InFrame("Button_2")));
        // The button sounds the same whether the request is refused or sent.
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
        EXPECT_EQ(TakeNotices(), c.Refusal ? Text(c.Refusal) : "") << c.Money;
        EXPECT_EQ(SentBytes(), c.Refusal ? "" : PackageBytes(33, FuseBody(target, material))) << c.Money;
    }
}

TEST_F(ArtifactFusePanelTest, TheAnswerShowsTheFusedPieceAndSpendsTheMaterial)
{
    CPropEquipment* target = GiveEquipment(Artifact(SWORD, 3, 0, false));
    CPropEquipment* material = GiveEquipment(Artifact(COPPER, 0, 1, true));
    ASSERT_TRUE(OpenFromDetail(target, FUSE_BUTTON));
    m_pPanel->OnSelected({ material });
    ASSERT_TRUE(ClickPanel(InFrame("Button_2")));
    const std::string body = FuseBody(target, material);
    ASSERT_EQ(SentBytes(), PackageBytes(33, body));

    // Read after the request went out, so the difference below is what the answer itself takes.
    const uint32_t money = Player()->GetMoney();
    Receive<CS2C_ArtifactFuse>(body);
    // The levels 3 and 0 become 1 and 1: fusing adds the second level but does not keep the first
    // at 3.
    EXPECT_EQ(target->GetArtifactLV1(), 1);
    EXPECT_EQ(target->GetArtifactLV2(), 1);
    EXPECT_EQ(Player()->GetMoney(), money - 50000);
    // Two pieces went into the bag, so a single one left means the material was used up.
    EXPECT_EQ(Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetUseSize(), 1);
    EXPECT_EQ(TakeNotices(), Text("update_equip_reforg_5"));
    EXPECT_TRUE(HasChild(Find(m_pPanel, InFrame("Panel_1").c_str()), "Node"));
    // The same object moves from the target slot to the result slot; no new piece is made for the
    // result.
    EXPECT_EQ(IconAt(m_pPanel, FUSE_RESULT)->GetProp(), target);
    EXPECT_EQ(IconAt(m_pPanel, FUSE_TARGET)->GetProp(), nullptr);
    EXPECT_EQ(IconAt(m_pPanel, FUSE_MATERIAL)->GetProp(), nullptr);
    EXPECT_EQ(Names(), "Bronze Sword||Bronze Sword");
    EXPECT_NE(Shown(RichTextIn(m_pDetail, DETAIL_TEXT)).find("Special artifact level 1"), std::string::npos);

    // Both levels now: a second press is refused.
    ASSERT_TRUE(ClickPanel(InFrame("Button_2")));
    EXPECT_EQ(TakeNotices(), Text("Requset_failure"));
    EXPECT_EQ(SentBytes(), "");

    // The next artifact starts afresh.
    CPropEquipment* next = GiveEquipment(Artifact(COPPER, 2, 0, false));
    // Showing another piece must also clear the result slot and its name, or the last fusion would
    // stay beside the new target.
    m_pPanel->ShowPropEquipment(next);
    EXPECT_EQ(IconAt(m_pPanel, FUSE_TARGET)->GetProp(), next);
    EXPECT_EQ(IconAt(m_pPanel, FUSE_RESULT)->GetProp(), nullptr);
    EXPECT_EQ(Names(), "Copper Sword||");
}

TEST_F(ArtifactFusePanelTest, AMaterialThatLeavesTheBagEmptiesItsSlot)
{
    CPropEquipment* target = GiveEquipment(Artifact(SWORD, 3, 0, false));
    CPropEquipment* material = GiveEquipment(Artifact(COPPER, 0, 1, true));
    m_pPanel->ShowPropEquipment(target);
    m_pPanel->OnSelected({ material });
    // An unrelated item coming in must leave the chosen material alone, which the next line
    // checks.
    GiveGoods(101, 1);
    ASSERT_EQ(IconAt(m_pPanel, FUSE_MATERIAL)->GetProp(), material);

    // Here the inventory is at offset 4 and the position at 6, unlike in the fuse messages. The
    // position is read before the message is handled, while the material is still in the bag.
    Receive<CS2C_RemoveProp>(CMessageBody(sizeof(CS2C_RemoveProp))
                                 .Put<uint8_t>(4, PLAYER_INVENTORY_EQUIPMENT)
                                 .Put<uint16_t>(6, Pos(material)));
    EXPECT_EQ(IconAt(m_pPanel, FUSE_MATERIAL)->GetProp(), nullptr);
    EXPECT_EQ(Names(), "Bronze Sword||");
    // With the material gone the press ends like the row with nothing chosen: a notice and no
    // request.
    ASSERT_TRUE(ClickPanel(InFrame("Button_2")));
    EXPECT_EQ(TakeNotices(), Text("Requset_failure"));
    EXPECT_EQ(SentBytes(), "");

    // Closed, it no longer follows the bag.
    CPropEquipment* second = GiveEquipment(Artifact(COPPER, 0, 1, true));
    m_pPanel->OnSelected({ second });
    ASSERT_TRUE(ClickPanel("Image_1:Image_24:Button_15"));
    EXPECT_FALSE(Shows());
    // The slot still holds the piece afterwards, which shows that closing ended the panel's
    // reaction to bag changes. With the panel open, the same removal would have emptied it.
    Player()->DestroyProp(PLAYER_INVENTORY_EQUIPMENT, Pos(second), false);
    EXPECT_EQ(IconAt(m_pPanel, FUSE_MATERIAL)->GetProp(), second);
}
