// The equipment picker in equip mode and in choose mode.
#include "ui/character/ItemScreenTest.h"

#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "model/CPropPet.h"
#include "protocol/ItemMessages.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoItem.h"

#include <gtest/gtest.h>

namespace {

// Drives the equipment picker in its two modes and checks the rows listed, the widgets shown, the
// bytes sent and the callback's calls. In equip mode ShowEquipIndex takes a slot and an owner, and
// a row's button asks the server to put that piece on. In choose mode ShowSelectEquipment and
// ShowSelectEquipments take a callback and a filter, and the answer goes to that callback instead
// of the server. The tests fill the bag through GiveEquipment first, because the picker builds its
// rows from what the player holds when it is shown.
constexpr uint16_t PURPLE_SWORD = 10213; // level 10, profession 2
constexpr uint16_t GREEN_SWORD = 10211;
constexpr uint16_t FOREIGN_SWORD = 10113; // profession 1
constexpr uint16_t STEEL_SWORD = 10231; // level 30: above level 20 + 5
constexpr uint16_t COPPER_SWORD = 10203;
constexpr uint16_t HELM = 12003;

} // namespace

class EquipmentChangePanelTest : public PickerTest
{
protected:
    CScrollView* List() const { return Find<CScrollView>(m_pPicker, PICKER_LIST); }
    CScrollView* Box() const { return Find<CScrollView>(m_pPicker, PICKER_BOX); }
    bool Shows() const { return m_pPicker->GetNode()->IsVisible(); }

    // The choose mode's callback records every call.
    CEquipmentChangePanel::Callback Record()
    {
        // Each call is kept as its own vector, so a call with nothing chosen (one empty entry) can
        // be told from no call at all (no entry). The lambda holds this, so it must not be called
        // after the fixture is gone.
        return [this](const std::vector<CProp*>& chosen) { m_Calls.push_back(chosen); };
    }

    std::vector<std::vector<CProp*>> m_Calls;
};

TEST_F(EquipmentChangePanelTest, EquipModeListsWhatFitsTheSlotStrongestFirst)
{
    // Worn before anything is listed, so this piece belongs in the box and must be absent from the
    // rows.
    CPropEquipment* worn = GiveEquipment(Piece(COPPER_SWORD));
    ASSERT_TRUE(Player()->Equip(worn, nullptr));
    CPropEquipment* green = GiveEquipment(Piece(GREEN_SWORD));
    // Three pieces that must be left out, each for one reason: the wrong profession, level 30
    // against a limit of 20 + 5 = 25, and a helm for another slot.
    GiveEquipment(Piece(FOREIGN_SWORD));
    GiveEquipment(Piece(STEEL_SWORD));
    GiveEquipment(Piece(HELM));
    CPropEquipment* purple = GiveEquipment(Piece(PURPLE_SWORD));
    // The order check below rests on this. Purple is given after green, so rows left in the order
    // of giving would read green, purple and fail.
    ASSERT_GT(purple->CalcZhanli(), green->CalcZhanli());
    TakeNotices();

    m_pPicker->ShowEquipIndex(0, CEquipmentChangePanel::OWNER_PLAYER);
    EXPECT_TRUE(Shows());
    EXPECT_TRUE(Box()->IsVisible());
    EXPECT_EQ(CurrentRow()->GetProp(), worn);
    EXPECT_EQ(Listed(), (std::vector<CProp*> { purple, green }));
    // The list is 540 high while the box is shown; without the box it grows to 820, as the pet's
    // test checks.
    EXPECT_EQ(List()->GetContentSize().height, 540.0f);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(RowWidget(i, "Button_4")->IsVisible());
        EXPECT_FALSE(RowWidget(i, "CheckBox_3")->IsVisible());
    }

    // Row 1 is the green sword after sorting, so the message must carry the position of that piece
    // and not the row's number.
    ASSERT_TRUE(Click(RowWidget(1, "Button_4")));
    CC2S_Equip expected;
    expected.m_nPos = static_cast<unsigned short>(green->GetPosIndex());
    // 0xFFFF stands for the player as wearer; for a pet the same field holds the pet's position.
    expected.m_nOwner = 0xFFFF;
    EXPECT_EQ(SentBytes(), Bytes(expected));
    EXPECT_FALSE(Shows());
    EXPECT_EQ(TakeSounds(), (std::vector<std::string> { "music/zhuangbei.wav", "music/AllButton.wav" }));
}

TEST_F(EquipmentChangePanelTest, APetsSlotIgnoresTheProfessionButNotTheLevel)
{
    CPropPet* fox = GivePet();
    // The player's list leaves this sword out for its profession; for a pet it is the one row
    // expected, while the level 30 sword stays out here too.
    CPropEquipment* foreign = GiveEquipment(Piece(FOREIGN_SWORD));
    GiveEquipment(Piece(STEEL_SWORD));
    // A pet is named as owner by its position, both when the picker is opened and in the message
    // sent.
    const auto petPos = static_cast<uint16_t>(fox->GetPosIndex());

    m_pPicker->ShowEquipIndex(0, petPos);
    // Nothing worn there: no box, and the list takes its place.
    EXPECT_FALSE(Box()->IsVisible());
    EXPECT_EQ(List()->GetContentSize().height, 820.0f);
    EXPECT_EQ(Listed(), std::vector<CProp*> { foreign });
    ASSERT_TRUE(Click(RowWidget(0, "Button_4")));
    CC2S_Equip expected;
    expected.m_nPos = static_cast<unsigned short>(foreign->GetPosIndex());
    expected.m_nOwner = petPos;
    EXPECT_EQ(SentBytes(), Bytes(expected));
}

TEST_F(EquipmentChangePanelTest, SlotsAndOwnersWithoutMeaningShowNothing)
{
    GiveEquipment(Piece(PURPLE_SWORD));
    // Slot 10 is not an equipment slot, so the call must leave the panel hidden and without rows,
    // even though the bag holds a wearable sword.
    m_pPicker->ShowEquipIndex(10, CEquipmentChangePanel::OWNER_PLAYER);
    EXPECT_FALSE(Shows());
    EXPECT_TRUE(Rows().empty());
    // The mode it had stays: listed anew, the picker offers the weapon slot's piece.
    m_pPicker->Refresh();
    EXPECT_TRUE(Shows());
    EXPECT_EQ(Listed().size(), 1u);
    // Hidden by hand, so that the next check of Shows proves that ShowEquipIndex itself opens the
    // panel.
    m_pPicker->GetNode()->SetVisible(false);

    m_pPicker->ShowEquipIndex(0, CEquipmentChangePanel::OWNER_PLAYER);
    // The picker has to be open before the bad owner is passed; otherwise the last check would
    // hold without anything being closed.
    ASSERT_TRUE(Shows());
    m_pPicker->ShowEquipIndex(0, 5); // no pet there
    EXPECT_FALSE(Shows());
}

TEST_F(EquipmentChangePanelTest, ChooseModeOffersTheBagThePlayersAndEveryPetsPieces)
{
    CPropPet* fox = GivePet();
    CPropEquipment* bagged = GiveEquipment(Piece(GREEN_SWORD));
    // Lies in the bag like the green sword, so only the filter can keep it out of the list.
    CPropEquipment* skipped = GiveEquipment(Piece(COPPER_SWORD));
    CPropEquipment* ownWorn = GiveEquipment(Piece(PURPLE_SWORD));
    ASSERT_TRUE(Player()->Equip(ownWorn, nullptr));
    CPropEquipment* petWorn = GiveEquipment(Piece(HELM));
    ASSERT_TRUE(Player()->Equip(petWorn, fox));
    TakeNotices();

    m_pPicker->ShowSelectEquipment(Record(), [skipped](CProp* item) { return item != skipped; });
    EXPECT_FALSE(Box()->IsVisible());
    std::vector<CProp*> listed = Listed();
    // Both lists are sorted by pointer, so the comparison checks which pieces are offered and
    // ignores their order.
    std::sort(listed.begin(), listed.end());
    std::vector<CProp*> expected { bagged, ownWorn, petWorn };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    // Closing a single choice tells nothing; choosing hands over the one piece.
    ASSERT_TRUE(Click(FindChild<CWidget>(m_pPicker->GetNode(), "Image_1:Image_16:Button_8")));
    EXPECT_TRUE(m_Calls.empty());
    // A null filter lets every candidate through, the copper sword included, so the test reads the
    // first row's piece instead of assuming which one it is.
    m_pPicker->ShowSelectEquipment(Record(), nullptr);
    CProp* first = Rows().at(0)->GetProp();
    ASSERT_TRUE(Click(RowWidget(0, "Button_4")));
    EXPECT_EQ(m_Calls, (std::vector<std::vector<CProp*>> { { first } }));
    EXPECT_FALSE(Shows());
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(EquipmentChangePanelTest, AMultipleChoiceHandsOverTheTickedVisibleRows)
{
    // Even numbers give copper and odd ones green: four copper swords (0, 2, 4, 6) and three green
    // ones (1, 3, 5).
    for (int i = 0; i < 7; ++i)
        GiveEquipment(Piece(i % 2 ? GREEN_SWORD : COPPER_SWORD));
    m_pPicker->ShowSelectEquipments(3, Record(), nullptr);
    ASSERT_EQ(Listed().size(), 7u);
    EXPECT_EQ(List()->GetInnerContainerSize().height, 7 * 260.0f);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_FALSE(RowWidget(i, "Button_4")->IsVisible());
        EXPECT_TRUE(RowWidget(i, "CheckBox_3")->IsVisible());
    }
    // A tick on a row that the next listing hides.
    dynamic_cast<CCheckBox*>(RowWidget(5, "CheckBox_3"))->SetSelected(true);

    // Picks the first two copper swords by bag position. The filter below then passes 2 copper + 3
    // green = 5 of the 7 pieces.
    CPropEquipment* coppers[2] = {};
    int n = 0;
    for (unsigned short i = 0; i < 7; ++i) {
        CProp* item = Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(i);
        if (item->GetID() == COPPER_SWORD && n < 2)
            coppers[n++] = static_cast<CPropEquipment*>(item);
    }
    m_pPicker->ShowSelectEquipments(3, Record(), [&coppers](CProp* item) {
        return item == coppers[0] || item == coppers[1] || item->GetID() == GREEN_SWORD;
    });
    ASSERT_EQ(Listed().size(), 5u);
    // The shorter listing hides the surplus row and keeps it, so its old tick could still be found
    // when the choice is collected.
    EXPECT_FALSE(Rows().at(5)->GetNode()->IsVisible());
    EXPECT_EQ(List()->GetInnerContainerSize().height, 5 * 260.0f);

    // Two ticks stay below the maximum of 3, so no box disappears between the clicks.
    ASSERT_TRUE(Click(RowWidget(0, "CheckBox_3")));
    ASSERT_TRUE(Click(RowWidget(2, "CheckBox_3")));
    const std::vector<CProp*> ticked { Rows()[0]->GetProp(), Rows()[2]->GetProp() };
    ASSERT_TRUE(Click(FindChild<CWidget>(m_pPicker->GetNode(), "Image_1:Image_16:Button_8")));
    // One call in total: listing anew did not answer the first request. It holds rows 0 and 2 in
    // row order, without the hidden row 5.
    EXPECT_EQ(m_Calls, std::vector<std::vector<CProp*>> { ticked });
    EXPECT_FALSE(Shows());

    // Closing with nothing ticked still answers, with nothing.
    m_pPicker->ShowSelectEquipments(2, Record(), nullptr);
    ASSERT_TRUE(Click(FindChild<CWidget>(m_pPicker->GetNode(), "Image_1:Image_16:Button_8")));
    // Here closing does call back, unlike in a single choice, where it stays silent.
    ASSERT_EQ(m_Calls.size(), 2u);
    EXPECT_TRUE(m_Calls[1].empty());
}
