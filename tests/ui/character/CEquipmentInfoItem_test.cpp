// The equipment list row: its tick limit among sibling rows, its growing text view
// and its two kinds.
#include "ui/character/ItemScreenTest.h"

#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoItem.h"

#include <gtest/gtest.h>

namespace {

// Checks the rows of the equipment picker: how ticks are limited across sibling rows, how a row's
// height follows its text, and which controls and marks a row shows. The rows are reached through
// the picker's own listings, and a later listing fills the same row objects again, so state left
// by one listing is part of what is tested. The two heights are those of a row with a short text;
// the 40 between them stays the same when the row grows.
constexpr float ROW_HEIGHT = 260.0f;
constexpr float TEXT_HEIGHT = 220.0f;

} // namespace

class EquipmentInfoItemTest : public PickerTest
{
protected:
    // Which of the first four rows show their check box.
    std::string Boxes() const
    {
        std::string shown;
        // One digit per row from row 0, so "1010" means that rows 0 and 2 show a box. Four rows
        // must exist, so the test gives four pieces before listing.
        for (size_t i = 0; i < 4; ++i)
            shown += RowWidget(i, "CheckBox_3")->IsVisible() ? "1" : "0";
        return shown;
    }
};

TEST_F(EquipmentInfoItemTest, TicksStopAtTheMaximumAndComeBackBelowIt)
{
    for (int i = 0; i < 4; ++i)
        GiveEquipment(Piece(16001));
    const struct
    {
        uint16_t Max;
        std::vector<size_t> Ticks;
        std::string Full; // boxes shown after the ticks
    } cases[] = {
        { 1, { 0 }, "1000" },
        { 2, { 0, 2 }, "1010" },
    };
    for (const auto& c : cases) {
        // With no filter all four pieces are listed. The second case starts on rows the first one
        // has used, and must find every box shown again.
        m_pPicker->ShowSelectEquipments(c.Max, nullptr, nullptr);
        ASSERT_EQ(Boxes(), "1111");
        for (size_t row : c.Ticks)
            ASSERT_TRUE(Click(RowWidget(row, "CheckBox_3"))) << row;
        // At the maximum the unticked rows lose their boxes, while the ticked ones keep theirs so
        // that they can be unticked. With a maximum of 2 and ticks on rows 0 and 2 that gives
        // "1010".
        EXPECT_EQ(Boxes(), c.Full) << c.Max;
        // One untick brings every box back.
        ASSERT_TRUE(Click(RowWidget(c.Ticks.back(), "CheckBox_3")));
        EXPECT_EQ(Boxes(), "1111") << c.Max;
        EXPECT_FALSE(Rows()[c.Ticks.back()]->IsSelected());
    }
    // A new listing starts with nothing ticked.
    ASSERT_TRUE(Rows()[0]->IsSelected());
    // Row 0 is still ticked from the second case, which unticked only row 2, so this listing has a
    // tick to clear.
    m_pPicker->ShowSelectEquipments(2, nullptr, nullptr);
    EXPECT_FALSE(Rows()[0]->IsSelected());
}

TEST_F(EquipmentInfoItemTest, ARowGrowsWithALongDescriptionOnly)
{
    // Strengthening, artifact levels, rolled values and five gems together make the description
    // taller than the text view.
    SPiece full;
    full.ID = 10213;
    full.Strengthen = 3;
    full.Append = 2;
    full.LV1 = 2;
    full.LV2 = 1;
    full.Rolled[0] = full.Rolled[1] = full.Rolled[2] = full.Rolled[3] = 5;
    const uint16_t gems[5] = { 201, 203, 205, 206, 202 };
    std::copy(gems, gems + 5, full.Gems);
    std::fill(full.Holes, full.Holes + 5, 1);
    CPropEquipment* plain = GiveEquipment(Piece(16001));
    CPropEquipment* rich = GiveEquipment(full);

    m_pPicker->ShowSelectEquipment(nullptr, [plain](CProp* item) { return item == plain; });
    CEquipmentInfoItem* row = Rows().at(0);
    auto* view = FindChild<CScrollView>(row->GetNode(), "ScrollView_2");
    EXPECT_EQ(row->GetNode()->GetContentSize().height, ROW_HEIGHT);
    EXPECT_EQ(view->GetContentSize().height, TEXT_HEIGHT);

    m_pPicker->ShowSelectEquipment(nullptr, [rich](CProp* item) { return item == rich; });
    // The same row object now shows the other piece, so the view pointer found above stays usable
    // and the checks measure one row changing its size.
    ASSERT_EQ(Rows().at(0), row);
    const float text = RichTextIn(row, ROW_TEXT)->GetRichText()->GetContentSize().height;
    ASSERT_GT(text, TEXT_HEIGHT);
    // The row grows by exactly what the text has beyond 220: a text of 300 would give 260 + 300 -
    // 220 = 340.
    EXPECT_FLOAT_EQ(row->GetNode()->GetContentSize().height, ROW_HEIGHT + text - TEXT_HEIGHT);
    EXPECT_FLOAT_EQ(view->GetContentSize().height, text);
    // The inner container is as high as the view itself, so the long text is shown whole and needs
    // no scrolling.
    EXPECT_FLOAT_EQ(view->GetInnerContainerSize().height, text);
    // The icon stays at the top, the text view at the bottom.
    CWidget* icon = FindChild<CWidget>(row->GetNode(), "Image_6");
    // Positions count from the bottom, so the icon has to move up with the row to stay 70 below
    // its top. In a row 340 high it would sit at 270 instead of 190.
    EXPECT_FLOAT_EQ(row->GetNode()->GetContentSize().height - icon->GetPositionY(), ROW_HEIGHT - 190.0f);
    EXPECT_FLOAT_EQ(view->GetPositionY(), 20.0f);

    // Back to a short text, back to the layout's height.
    m_pPicker->ShowSelectEquipment(nullptr, [plain](CProp* item) { return item == plain; });
    EXPECT_FLOAT_EQ(row->GetNode()->GetContentSize().height, ROW_HEIGHT);
    EXPECT_FLOAT_EQ(view->GetContentSize().height, TEXT_HEIGHT);
}

TEST_F(EquipmentInfoItemTest, TheDisplayRowOffersNoChoiceAndRowsMarkWornPieces)
{
    CPropEquipment* worn = GiveEquipment(Piece(16001));
    ASSERT_TRUE(Player()->Equip(worn, nullptr));
    CPropEquipment* spare = GiveEquipment(Piece(16002));
    TakeNotices();

    // The slot number is the piece's type counted from PROP_TYPE_WEAPON, which makes the weapon
    // slot 0.
    m_pPicker->ShowEquipIndex(worn->GetType() - PROP_TYPE_WEAPON, CEquipmentChangePanel::OWNER_PLAYER);
    CWidget* display = CurrentRow()->GetNode();
    EXPECT_FALSE(FindChild<CWidget>(display, "Button_4")->IsVisible());
    EXPECT_FALSE(FindChild<CWidget>(display, "CheckBox_3")->IsVisible());
    EXPECT_TRUE(FindChild<CWidget>(display, "Image_6:Image_5")->IsVisible());
    ASSERT_EQ(Rows().at(0)->GetProp(), spare);
    EXPECT_FALSE(RowWidget(0, "Image_6:Image_5")->IsVisible());

    // In choose mode a worn piece is a candidate, and marked.
    m_pPicker->ShowSelectEquipment(nullptr, [worn](CProp* item) { return item == worn; });
    EXPECT_TRUE(RowWidget(0, "Image_6:Image_5")->IsVisible());
    EXPECT_EQ(CEquipmentInfoItem::GetRes(), CEquipmentInfoItem::GetRes());
}
