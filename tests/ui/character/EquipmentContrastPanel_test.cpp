// The equipment comparison panel: the two descriptions side by side and the pieces it
// offers for the right-hand side.
#include "ui/character/ItemScreenTest.h"

#include "uikit/CPropIcon.h"
#include "engine/CScrollView.h"
#include "ui/character/EquipmentContrastPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Scroll() appends a side's path to this one, and RIGHT_SLOT repeats it in full, so a change in
// the layout has to be made in both.
const char* const CIRCLE = "Image_1:Image_17:Image_4:Image_3:mofazhen";
const char* const RIGHT_SLOT = "Image_1:Image_17:Image_4:Image_3:mofazhen:Image_18_0:Image_2:Button_3";
constexpr int COMPARE_BUTTON = 5; // its tag on the detail panel

constexpr uint16_t SWORD = 10213;
constexpr uint16_t GREEN_SWORD = 10211;
constexpr uint16_t COPPER = 10203;
constexpr uint16_t HELM = 12001;

} // namespace

class EquipmentContrastPanelTest : public OperationPanelTest<EquipmentContrastPanel>
{
protected:
    // The side is a path below CIRCLE that names both the column and its view: the left text
    // scrolls in Image_18:ScrollView_2, the right one in Image_18_0:ScrollView_1.
    CScrollView* Scroll(const char* side) const
    {
        return Find<CScrollView>(m_pPanel, (std::string(CIRCLE) + ":" + side).c_str());
    }
    // Scrolled down as far as a long text would let it.
    static void ScrollDown(CScrollView* view)
    {
        // The inner area hangs from the view's lower left corner, so Y 0 shows its bottom end.
        // With a view 300 high, the top would be at 300 - 2000 = -1700.
        view->SetInnerContainerSize({ view->GetContentSize().width, 2000.0f });
        view->GetInnerContainer()->SetPositionY(0.0f);
    }
    // Worked out from the present inner height, so it holds for a text of any length; when the
    // inner area is as high as the view, the top is at Y 0.
    static bool AtTop(const CScrollView* view)
    {
        return view->GetInnerContainer()->GetPositionY()
            == view->GetContentSize().height - view->GetInnerContainerSize().height;
    }
};

TEST_F(EquipmentContrastPanelTest, ComparesWithAPickedPieceOfTheSameType)
{
    CPropEquipment* left = GiveEquipment(Piece(SWORD));
    CPropEquipment* bagged = GiveEquipment(Piece(GREEN_SWORD));
    CPropEquipment* worn = GiveEquipment(Piece(COPPER));
    ASSERT_TRUE(Player()->Equip(worn, nullptr));
    CPropPet* fox = GivePet();
    CPropEquipment* petWorn = GiveEquipment(Piece(COPPER, 2));
    ASSERT_TRUE(Player()->Equip(petWorn, fox));
    GiveEquipment(Piece(HELM));
    TakeNotices();

    ASSERT_TRUE(OpenFromDetail(left, COMPARE_BUTTON));
    EXPECT_EQ(EquipmentContrastPanel::Inst(), m_pPanel);
    EXPECT_TRUE(Shows());
    EXPECT_EQ(IconAt(m_pPanel, CONTRAST_LEFT_ICON)->GetProp(), left);
    // Only the first line is compared: 22 is its length with the line break.
    EXPECT_EQ(Shown(RichTextIn(m_pPanel, CONTRAST_LEFT_TEXT)).substr(0, 22), "Level 10 Bronze Sword\n");
    EXPECT_EQ(IconAt(m_pPanel, CONTRAST_RIGHT_ICON)->GetProp(), nullptr);
    EXPECT_EQ(Shown(RichTextIn(m_pPanel, CONTRAST_RIGHT_TEXT)), "");

    // Every other weapon, worn ones too; never the left one itself.
    ASSERT_TRUE(Click(m_pPanel, RIGHT_SLOT));
    std::vector<CProp*> offered = Listed();
    // Both lists are sorted by address, so the test fixes which pieces are offered and leaves
    // their order open.
    std::sort(offered.begin(), offered.end());
    std::vector<CProp*> expected { bagged, worn, petWorn };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(offered, expected);

    const std::vector<CEquipmentInfoItem*> rows = Rows();
    // The row is looked up by its piece because the order is open. A piece that is not listed
    // would give rows.size(), one past the last row.
    const size_t row = std::find_if(rows.begin(), rows.end(), [petWorn](auto* r) {
        return r->GetProp() == petWorn;
    }) - rows.begin();
    ASSERT_TRUE(Click(RowWidget(row, "Button_4")));
    EXPECT_EQ(IconAt(m_pPanel, CONTRAST_RIGHT_ICON)->GetProp(), petWorn);
    const std::string right = Shown(RichTextIn(m_pPanel, CONTRAST_RIGHT_TEXT));
    EXPECT_EQ(right.substr(0, 21), "Level 1 Copper Sword\n");
    // Both copper swords share a name; the level given to the pet's piece shows that the text is
    // of this one.
    EXPECT_NE(right.find("Artifact level 2"), std::string::npos) << right;
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(EquipmentContrastPanelTest, OpeningAgainStartsWithAnEmptyRightSideAtTheTop)
{
    CPropEquipment* first = GiveEquipment(Piece(SWORD));
    CPropEquipment* second = GiveEquipment(Piece(GREEN_SWORD));
    m_pPanel->ShowPropEquipment(first);
    m_pPanel->OnSelected({ second });
    // Without a filled right side the checks for an empty one below would prove nothing.
    ASSERT_EQ(IconAt(m_pPanel, CONTRAST_RIGHT_ICON)->GetProp(), second);
    ScrollDown(Scroll("Image_18:ScrollView_2"));
    ScrollDown(Scroll("Image_18_0:ScrollView_1"));

    // The piece that was on the right now opens on the left, so a right side left over would show
    // it twice.
    m_pPanel->ShowPropEquipment(second);
    EXPECT_EQ(IconAt(m_pPanel, CONTRAST_LEFT_ICON)->GetProp(), second);
    EXPECT_EQ(IconAt(m_pPanel, CONTRAST_RIGHT_ICON)->GetProp(), nullptr);
    EXPECT_EQ(Shown(RichTextIn(m_pPanel, CONTRAST_RIGHT_TEXT)), "");
    EXPECT_TRUE(AtTop(Scroll("Image_18:ScrollView_2")));
    EXPECT_TRUE(AtTop(Scroll("Image_18_0:ScrollView_1")));

    // Drops the sounds made so far, so that only the closing tap's is compared below.
    TakeSounds();
    ASSERT_TRUE(Click(m_pPanel, "Image_1:Image_17:Button_1"));
    EXPECT_FALSE(Shows());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
}
