// The inventory page's three dialogs: the batch sale's and the filter's counts and
// choices, and the purchase of equipment slots.
#include "ui/character/InventoryFixture.h"

#include "engine/CTextLabel.h"
#include "protocol/ItemMessages.h"
#include "ui/character/CExtendInventoryPanel.h"
#include "ui/character/CInventoryBatchSell.h"
#include "ui/character/CInventoryFilter.h"
#include "ui/character/CInventoryPage.h"

#include <gtest/gtest.h>

namespace {

const char* const SELL_BUTTONS = "Image_1:Image_2:Image_3:Image_8";
const char* const TYPE_BUTTONS = "Image_1:Image_2:Image_3:Image_7:Image_8";
// Holds the filter's button for everything, tag 0, and those of the qualities, tags 11 to 16; tags
// 1 to 10 are under TYPE_BUTTONS.
const char* const OTHER_BUTTONS = "Image_1:Image_2:Image_3:Image_7_0";
const char* const EQUIPMENT_TAB = "Image_3:CheckBox_1_0";

class InventoryDialogsTest : public InventoryFixture
{
protected:
    // The type filter, built on the page.
    CInventoryFilter* Filter() const { return FrameOf<CInventoryFilter>(Find(m_pPage, "zhuangbeisaixuan")); }
    PlayerBlock StartingPlayer() const override
    {
        // The pieces leave gaps in the slots (2, 5 and 6) and cover four qualities and three
        // types, so a count that stops at an empty slot or mixes up two families shows. The stones
        // must not turn up in any equipment count.
        return WithBags()
            .Diamonds(99)
            .Item(PLAYER_INVENTORY_EQUIPMENT, 0, Piece(GREEN_SWORD))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 1, Piece(GREEN_HELM))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 3, Piece(PURPLE_SWORD))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 4, Piece(ARTIFACT_SWORD))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 7, Piece(WHITE_RING))
            .Item(PLAYER_INVENTORY_GOODS, 0, Goods(STONE, 9));
    }
    void SetUp() override
    {
        InventoryFixture::SetUp();
        m_pPage = new CInventoryPage(nullptr, m_Scene.Get());
        m_pPage->SetVisible(false);
        m_pPage->SetVisible(true);
        // Sounds from building and showing the page are dropped, so a test compares only those of
        // its own taps.
        TakeSounds();
    }
    // A family member by tag under the group at path of the dialog.
    static CWidget* Member(CUIFrame* dialog, const char* group, int tag)
    {
        // Gives null when the group is missing, has no child with the tag, or the child is no
        // widget.
        CWidget* parent = Find(dialog, group);
        return parent ? dynamic_cast<CWidget*>(parent->GetChildByTag(tag)) : nullptr;
    }
    // A null node also ends in "(none)", which equals no count, so a missing label fails the
    // comparison instead of crashing the test.
    static std::string Text(CSceneNode* node)
    {
        auto* label = dynamic_cast<CTextLabel*>(node);
        return label ? label->GetString() : std::string("(none)");
    }
    std::vector<std::string> SaleCounts() const
    {
        std::vector<std::string> counts;
        // Buttons and labels are children of the same group: the button of quality q has tag q and
        // its label tag q + 5, so the five labels have tags 5 to 9.
        for (int q = 0; q < CInventoryBatchSell::QUALITIES; ++q)
            counts.push_back(Text(Member(m_pPage->GetBatchSell(), SELL_BUTTONS, q + 5)));
        return counts;
    }
    // The filter's counts: everything, the ten types, the six qualities.
    std::vector<std::string> FilterCounts() const
    {
        std::vector<std::string> counts;
        for (int t = 0; t < CInventoryFilter::TYPES; ++t) {
            CWidget* button
                = Member(Filter(), t >= 1 && t <= 10 ? TYPE_BUTTONS : OTHER_BUTTONS, t);
            // Unlike in the sale dialog, the count is a child of its button, with tag 0.
            counts.push_back(button ? Text(button->GetChildByTag(0)) : "(no button)");
        }
        return counts;
    }

    CInventoryPage* m_pPage = nullptr;
};

TEST_F(InventoryDialogsTest, TheCountsAreThoseOfTheEquipmentBagWhenOpened)
{
    ASSERT_TRUE(Click(m_pPage, "Button_2"));
    // The artifact has no sale button and is not counted.
    EXPECT_EQ(SaleCounts(), (std::vector<std::string> { "1", "2", "0", "1", "0" }));
    ASSERT_TRUE(Click(m_pPage->GetBatchSell(), "Image_1:Image_2:Button_1"));
    EXPECT_FALSE(m_pPage->GetBatchSell()->IsVisible());

    ASSERT_TRUE(Click(m_pPage, "Button_2_0"));
    EXPECT_TRUE(Filter()->IsVisible());
    // Each piece is counted three times: under everything (5), under its type (3 swords, a helm at
    // 3, a ring at 8) and under its quality from tag 11 on (1 white, 2 green, 1 purple, 1
    // artifact). Types and qualities therefore each add up to 5.
    EXPECT_EQ(FilterCounts(),
        (std::vector<std::string> {
            "5", "3", "0", "1", "0", "0", "0", "0", "1", "0", "0", "1", "2", "0", "1", "0", "1" }));

    // The counts do not follow the bag while open; the next opening counts again.
    Receive<CS2C_RemoveProp>(CMessageBody(sizeof(CS2C_RemoveProp)).Put<uint8_t>(4, 1).Put<uint16_t>(6, 0));
    // The green sword of slot 0 has left the bag, but the label still has the number from the
    // opening.
    EXPECT_EQ(FilterCounts()[0], "5");
    ASSERT_TRUE(Click(Filter(), "Image_1:Image_2:Button_2"));
    ASSERT_TRUE(Click(m_pPage, "Button_2_0"));
    EXPECT_EQ(FilterCounts()[0], "4");
}

TEST_F(InventoryDialogsTest, AnEmptyBagCountsZeroEverywhere)
{
    // Signs in anew under a page that is already built, so the zeros also show that the dialogs
    // count the current player's bag.
    SignIn(WithBags());
    ASSERT_TRUE(Click(m_pPage, "Button_2"));
    EXPECT_EQ(SaleCounts(), std::vector<std::string>(5, "0"));
    ASSERT_TRUE(Click(m_pPage->GetBatchSell(), "Image_1:Image_2:Image_3:Button_2"));
    ASSERT_TRUE(Click(m_pPage, "Button_2_0"));
    EXPECT_EQ(FilterCounts(), std::vector<std::string>(17, "0"));
}

TEST_F(InventoryDialogsTest, AnEmptyQualityIsStillSold)
{
    ASSERT_TRUE(Click(m_pPage, "Button_2"));
    // Quality 4 is one whose count is 0 with the starting bag.
    ASSERT_TRUE(Click(Member(m_pPage->GetBatchSell(), SELL_BUTTONS, 4)));
    const std::vector<CC2S_BatchSellProp> sent = Sent<CC2S_BatchSellProp>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_nQuality, 4);
    // Sent, so the grid waits for its answer: a removal leaves it as it was.
    Receive<CS2C_RemoveProp>(CMessageBody(sizeof(CS2C_RemoveProp)).Put<uint8_t>(4, 0).Put<uint16_t>(6, 0));
    // The removal was of the stones in goods slot 0, so a grid that had followed it would be
    // empty.
    EXPECT_EQ(ShownIDs(m_pPage), std::vector<uint16_t> { STONE });
}

TEST_F(InventoryDialogsTest, AFilterChoiceSetsThePageAndClosesEvenWhenItIsTheSame)
{
    struct SCase
    {
        const char* group;
        int tag;
        std::vector<uint16_t> shown;
    };
    // The order the grid shows, not that of the slots: the green sword lies in slot 0, the purple
    // one in 3 and the artifact in 4.
    const std::vector<uint16_t> swords { ARTIFACT_SWORD, PURPLE_SWORD, GREEN_SWORD };
    ASSERT_TRUE(Click(m_pPage, EQUIPMENT_TAB));
    // The cases build on each other on one page: the second repeats the choice in force, 16
    // narrows the grid to the artifact, and 0 must bring back the helm and the ring that the
    // choices before it hid.
    for (const SCase& c : { SCase { TYPE_BUTTONS, 1, swords }, SCase { TYPE_BUTTONS, 1, swords },
             SCase { OTHER_BUTTONS, 16, { ARTIFACT_SWORD } },
             SCase { OTHER_BUTTONS, 0,
                 { ARTIFACT_SWORD, PURPLE_SWORD, GREEN_SWORD, GREEN_HELM, WHITE_RING } } }) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(Click(m_pPage, "Button_2_0"));
        ASSERT_TRUE(Click(Member(Filter(), c.group, c.tag)));
        EXPECT_EQ(ShownIDs(m_pPage), c.shown);
        EXPECT_FALSE(Filter()->IsVisible());
    }
    // Filtering is done on the client alone; no choice sends a request.
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(InventoryDialogsTest, AButtonTaggedOutsideItsFamilyDoesNothing)
{
    // Both buttons are fetched before their tags change, since Member() finds them by tag.
    CWidget* green = Member(m_pPage->GetBatchSell(), SELL_BUTTONS, 1);
    CWidget* weapon = Member(Filter(), TYPE_BUTTONS, 1);
    // Each new tag is the first one past its family: sale qualities end at 4, filter choices at
    // 16.
    green->SetTag(5);
    weapon->SetTag(17);
    m_pPage->GetBatchSell()->OnBatchSell(green, ETouchPhase::Began);
    EXPECT_EQ(SentBytes(), "");

    // The helms shown, the filter open: the stray button neither filters nor closes it.
    ASSERT_TRUE(Click(m_pPage, EQUIPMENT_TAB));
    // With only the helm shown, a stray tag that reset the filter or set another would change the
    // grid.
    m_pPage->SetFilterType(3);
    ASSERT_TRUE(Click(m_pPage, "Button_2_0"));
    Filter()->OnSetFilterType(weapon, ETouchPhase::Began);
    EXPECT_TRUE(Filter()->IsVisible());
    EXPECT_EQ(ShownIDs(m_pPage), std::vector<uint16_t> { GREEN_HELM });
}

TEST_F(InventoryDialogsTest, TheSlotPurchaseGoesOutUncheckedAndTheModelDecides)
{
    ExpectLayoutComplete();
    auto* extend = FrameOf<CExtendInventoryPanel>(Find(m_pPage, "goumaibeibao"));
    EXPECT_FALSE(extend->IsVisible());
    ASSERT_TRUE(Click(m_pPage, "Image_3:Button_1"));
    ASSERT_TRUE(extend->IsVisible());
    // This button and Button_5 below both cancel, so each is tried after an opening of its own.
    ASSERT_TRUE(Click(extend, "Image_1:Image_17:Image_11:Button_2"));
    ASSERT_TRUE(Click(m_pPage, "Image_3:Button_1"));
    ASSERT_TRUE(Click(extend, "Image_1:Image_17:Button_5"));
    EXPECT_EQ(SentBytes(), "") << "cancelled twice";
    // Two openings and two cancellations, one sound each.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>(4, "music/AllButton.wav"));

    ASSERT_TRUE(Click(m_pPage, "Image_3:Button_1"));
    ASSERT_TRUE(Click(extend, "Image_1:Image_17:Image_11:Button_3"));
    // The length is given because the bytes contain zeros; without it the string would end after
    // the first byte.
    EXPECT_EQ(SentBytes(), std::string("\x02\x00\x0f\x00", 4)) << "sent with 99 diamonds";
    EXPECT_FALSE(extend->IsVisible());
    Receive<CS2C_ExtendEquipmentInventory>("");
    // The answer alone does not enlarge the bag: 99 diamonds do not pay for the slots, so the
    // model keeps both the size and the diamonds as they were.
    EXPECT_EQ(Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetSize(), 40);
    EXPECT_EQ(Player()->GetDiamond(), 99u);
}

} // namespace
