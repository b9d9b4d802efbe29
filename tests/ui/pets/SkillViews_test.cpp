// The skill views (the skill tab and the pet skill view) and the skill choice panel:
// what each slot shows, reordering, the page boxes and choosing within the limit.
#include "PetsFixture.h"

#include "uikit/FindChild.h"
#include "engine/CCheckBox.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "protocol/SkillMessages.h"
#include "ui/pets/CSkillItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string RowText(CSkillItem* row, const char* path)
{
    auto* label = FindChild<CTextLabel>(row->GetNode(), (std::string("Image_25:") + path).c_str());
    return label ? label->GetString() : "<none>";
}

CWidget* RowWidget(CSkillItem* row, const char* path)
{
    return FindChild<CWidget>(row->GetNode(), (std::string("Image_25:") + path).c_str());
}

// A closed slot shows both the cover Panel_2 and the Image_1 on it. The cover alone is not enough:
// an open slot with no skill shows it too, without Image_1.
bool Locked(CSkillItem* row)
{
    return RowWidget(row, "Panel_2")->IsVisible() && RowWidget(row, "Panel_2:Image_26:Image_1")->IsVisible();
}

// A skill selection request as the wire carries it.
std::string Selection(uint16_t owner, uint8_t page, std::vector<uint8_t> skills)
{
    std::string bytes { '\x0a', '\x00', '\x24', '\x00' };
    bytes += static_cast<char>(owner & 0xFF);
    bytes += static_cast<char>(owner >> 8);
    bytes += static_cast<char>(page);
    for (uint8_t s : skills)
        bytes += static_cast<char>(s);
    bytes += '\0';
    return bytes;
}

} // namespace

class SkillViewsTest : public PetsFixture
{
protected:
    // Level 40 is just enough to open the fourth slot, so tests that sign in nobody else start
    // with no slot locked by level.
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Level(40); }
};

TEST_F(SkillViewsTest, ALevelOnePlayerSeesOneUsableSlotAndTheLevelsThatOpenTheOthers)
{
    // SkillSlots(0xFF) empties the slots, then skill 0, Fire Bolt, goes to slot 0 of page 2, the
    // page the tab opens on.
    SignIn(PlayerBlock().Level(1).SkillSlots(0xFF).SkillSlot(2, 0, 0));
    BuildSkillScreens();
    ExpectLayoutComplete();
    const std::vector<CSkillItem*> slots = Slots();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_FALSE(RowWidget(slots[0], "Panel_2")->IsVisible());
    EXPECT_EQ(RowText(slots[0], "Image_2:Text_1"), "Fire Bolt");
    EXPECT_EQ(slots[0]->GetNode()->GetParent() != nullptr, true);
    const char* levels[] = { "Opens at level 10", "Opens at level 25", "Opens at level 40" };
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(Locked(slots[i])) << i;
        EXPECT_EQ(RowText(slots[i], "Panel_2:Image_26:Text_5"), levels[i - 1]);
    }
    // The first slot cannot move up.
    EXPECT_FALSE(RowWidget(slots[0], "Button_3")->IsEnabled());
    EXPECT_FALSE(RowWidget(slots[0], "Button_3")->IsBright());
}

TEST_F(SkillViewsTest, ADictionaryTextIsNeverAFormat)
{
    // Takes the place of the fixture's text. Slot 1 opens at level 10, so the one value fills %s
    // as "10"; %n and %d find no value left and vanish, which gives "10 at ". printf would instead
    // take 10 as a string's address.
    AddTexts({ { "skill_locked_player", "%s%n at %d" } });
    SignIn(PlayerBlock().Level(1));
    BuildSkillScreens();
    EXPECT_EQ(RowText(Slots()[1], "Panel_2:Image_26:Text_5"), "10 at ");
}

TEST_F(SkillViewsTest, MovingASlotUpSwapsItWithTheOneAboveAndWaitsForTheAnswer)
{
    // Page 1 holds Meteor (3), Blink Strike (5), Fire Bolt (0) and an empty slot, which level 40
    // has just opened.
    SignIn(PlayerBlock().Level(40).SkillSlots(0xFF).SkillSlot(1, 0, 3).SkillSlot(1, 1, 5).SkillSlot(1, 2, 0));
    BuildSkillScreens();
    ASSERT_TRUE(Click(PageBox(1)));
    EXPECT_TRUE(PageBox(1)->IsSelected());
    EXPECT_EQ(RowText(Slots()[0], "Image_2:Text_1"), "Meteor");
    EXPECT_TRUE(RowWidget(Slots()[3], "Panel_2")->IsVisible());
    EXPECT_FALSE(RowWidget(Slots()[3], "Panel_2:Image_26:Image_1")->IsVisible());
    EXPECT_EQ(RowText(Slots()[3], "Panel_2:Image_26:Text_5"), "Empty: choose a skill");
    TakeSounds();

    ASSERT_TRUE(Click(RowWidget(Slots()[2], "Button_3")));
    // Slot 2 trades places with slot 1, so 3, 5, 0, 255 goes out as 3, 0, 5, 255: the whole page
    // is sent, not just the two that moved.
    EXPECT_EQ(SentBytes(), Selection(0xFFFF, 1, { 3, 0, 5, 255 }));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    // Nothing moves before the answer.
    EXPECT_EQ(RowText(Slots()[1], "Image_2:Text_1"), "Blink Strike");

    Receive<CS2C_SelectSkill>(std::string { '\xff', '\xff', '\x01', '\x03', '\x00', '\x05', '\xff', '\x00' });
    EXPECT_EQ(RowText(Slots()[1], "Image_2:Text_1"), "Fire Bolt");
    EXPECT_EQ(RowText(Slots()[2], "Image_2:Text_1"), "Blink Strike");

    // Slot 0 and slots past the fourth send nothing.
    m_pPage->OnSkillMoveUp(0);
    m_pPage->OnSkillMoveUp(4);
    EXPECT_TRUE(SentBytes().empty());
}

TEST_F(SkillViewsTest, ThePageBoxesShowOnePageAndTheShownOneTakesNoTap)
{
    // Pages 0 and 2 get different skills in slot 0, 7 and 2, so the first row alone tells which of
    // them is shown.
    SignIn(PlayerBlock().Level(40).SkillSlots(0xFF).SkillSlot(0, 0, 7).SkillSlot(2, 0, 2));
    BuildSkillScreens();
    EXPECT_TRUE(PageBox(2)->IsSelected());
    EXPECT_EQ(RowText(Slots()[0], "Image_2:Text_1"), "Arcane Shield");
    EXPECT_FALSE(Click(PageBox(2)));
    EXPECT_TRUE(PageBox(2)->IsSelected());

    ASSERT_TRUE(Click(PageBox(0)));
    EXPECT_EQ(RowText(Slots()[0], "Image_2:Text_1"), "Chain Lightning");
    EXPECT_TRUE(PageBox(0)->IsSelected());
    EXPECT_FALSE(PageBox(2)->IsSelected());
    EXPECT_TRUE(PageBox(2)->IsTouchEnabled());
    EXPECT_FALSE(PageBox(0)->IsTouchEnabled());

    // Hidden, the page no longer follows the answers.
    m_pPage->SetVisible(false);
    // Page 0 is the one last shown, and the answer puts skill 1 in its first slot. A view still
    // listening would change the row from Chain Lightning to Frost Nova.
    Receive<CS2C_SelectSkill>(std::string { '\xff', '\xff', '\x00', '\x01', '\xff', '\xff', '\xff', '\x00' });
    EXPECT_EQ(RowText(Slots()[0], "Image_2:Text_1"), "Chain Lightning");
}

TEST_F(SkillViewsTest, RefreshingARowTwiceLeavesOneIcon)
{
    SignIn(PlayerBlock().Level(40).SkillSlots(0xFF).SkillSlot(2, 0, 1));
    BuildSkillScreens();
    CSkillItem* row = Slots()[0];
    // Building the screens already filled this row with skill 1. The new icon must replace the old
    // one, so the host ends with icon_5 alone.
    row->Refresh(Player()->GetSkill(4));
    CWidget* host = RowWidget(row, "Button_2:Button_1");
    EXPECT_EQ(ChildNames(host), std::vector<std::string> { "icon_5" });
}

TEST_F(SkillViewsTest, APetShowsTheStarsThatOpenItsLockedSlots)
{
    BuildSkillScreens();
    CPropPet* pet = GivePet(3);
    // Skill 1 stands before skill 0, so the names prove that rows follow the slots and not the
    // pet's skill list. The two slots closed at star 3 stay 255.
    const unsigned char using_[4] = { 1, 0, 255, 255 };
    pet->SelectSkill(Player(), using_);
    m_pPetView->ShowPet(pet);
    ExpectLayoutComplete();
    EXPECT_TRUE(m_pPetView->GetNode()->IsVisible());
    const std::vector<CSkillItem*> slots = PetSlots();
    EXPECT_EQ(RowText(slots[0], "Image_2:Text_1"), "Frost Nova");
    EXPECT_EQ(RowText(slots[1], "Image_2:Text_1"), "Fire Bolt");
    EXPECT_EQ(RowText(slots[2], "Panel_2:Image_26:Text_5"), "Opens at star 5");
    EXPECT_EQ(RowText(slots[3], "Panel_2:Image_26:Text_5"), "Opens at star 7");
    TakeSounds();

    ASSERT_TRUE(Click(RowWidget(slots[1], "Button_3")));
    // A pet's request carries its bag position as the owner, where the player's carries 0xFFFF.
    const auto position = static_cast<uint16_t>(pet->GetPosIndex());
    EXPECT_EQ(SentBytes(), Selection(position, 0, { 0, 1, 255, 255 }));

    // The answer for the pet redraws the view while it is open, not after it closed.
    const unsigned char back[4] = { 0, 1, 255, 255 };
    pet->SelectSkill(Player(), back);
    EXPECT_EQ(RowText(slots[0], "Image_2:Text_1"), "Fire Bolt");
    TakeSounds();
    ASSERT_TRUE(Click(m_pPetView, "Image_1:Image_24:Button_7"));
    EXPECT_FALSE(m_pPetView->GetNode()->IsVisible());
    EXPECT_TRUE(TakeSounds().empty());
    // This puts Frost Nova back first on the pet, but the closed view keeps Fire Bolt in its old
    // row.
    pet->SelectSkill(Player(), using_);
    EXPECT_EQ(RowText(slots[0], "Image_2:Text_1"), "Fire Bolt");
}

class SkillSelectPanelTest : public PetsFixture
{
protected:
    CCheckBox* Box(size_t row) const
    {
        return FindChild<CCheckBox>(Choices().at(row)->GetNode(), "Image_25:CheckBox_1");
    }
    size_t Ticked() const
    {
        size_t n = 0;
        const std::vector<CSkillItem*> rows = Choices();
        for (size_t i = 0; i < rows.size(); ++i)
            n += rows[i]->IsVisible() && Box(i)->IsSelected() ? 1 : 0;
        return n;
    }
    // Counts the visible rows, not what the list holds, since a pet may need fewer rows than the
    // player's ten.
    size_t Shown() const
    {
        size_t n = 0;
        for (CSkillItem* row : Choices())
            n += row->IsVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(SkillSelectPanelTest, TheLimitDisablesTheUntickedRowsUntilOneIsUnticked)
{
    // Level 12 opens two slots (the second at 10, the third only at 25), and skills 0 and 2 fill
    // both, so the panel starts at its limit. Skill 1, open from level 6, is then barred by the
    // limit and not by its level.
    SignIn(PlayerBlock().Level(12).SkillSlots(0xFF).SkillSlot(0, 0, 0).SkillSlot(0, 1, 2));
    BuildSkillScreens();
    ASSERT_TRUE(Click(PageBox(0)));
    ASSERT_TRUE(Click(m_pPage, "diban:Button_1_0"));
    ExpectLayoutComplete();
    ASSERT_TRUE(m_pSelect->GetNode()->IsVisible());
    ASSERT_EQ(Shown(), 10u);
    EXPECT_EQ(Ticked(), 2u);
    for (size_t i = 0; i < 10; ++i) {
        const bool inUse = i == 0 || i == 2;
        EXPECT_EQ(Box(i)->IsSelected(), inUse) << i;
        EXPECT_EQ(Box(i)->IsEnabled(), inUse) << i;
        EXPECT_EQ(Box(i)->IsBright(), inUse) << i;
    }
    // A row above the player's level is locked, with its own level.
    EXPECT_EQ(RowText(Choices().at(4), "Panel_2:Image_26:Text_5"), "Opens at level 21");
    EXPECT_FALSE(Click(Box(1)));

    ASSERT_TRUE(Click(Box(2)));
    EXPECT_EQ(Ticked(), 1u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(Box(i)->IsEnabled()) << i;
    // Ticked in another order, the slots fill in list order.
    ASSERT_TRUE(Click(Box(4)));
    // Row 4 opens only at level 21, yet its tick counts: with row 0 it makes two, and the limit
    // closes the unticked rows again.
    EXPECT_FALSE(Box(1)->IsEnabled());
    TakeSounds();
    ASSERT_TRUE(Click(m_pSelect, "Image_1:Image_10:Image_5:Button_1"));
    EXPECT_EQ(SentBytes(), Selection(0xFFFF, 0, { 0, 4, 255, 255 }));
    EXPECT_FALSE(m_pSelect->GetNode()->IsVisible());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
}

TEST_F(SkillSelectPanelTest, APetListsOnlyItsUsableSkillsAndCancelSendsNothing)
{
    SignIn(PlayerBlock().Level(40));
    BuildSkillScreens();
    // Leaves page 1 as the panel's page, which the pet requests below still carry. The player's
    // list has all ten skills, though level 40 opens only eight.
    m_pSelect->Show(1);
    ASSERT_EQ(Shown(), 10u);
    ASSERT_TRUE(Click(m_pSelect, "Image_1:Image_10:Button_3"));
    ASSERT_TRUE(SentBytes().empty());

    CPropPet* pet = GivePet(3);
    m_pPetView->ShowPet(pet);
    ASSERT_TRUE(Click(m_pPetView, "Image_1:Image_24:Image_19:Button_6"));
    ASSERT_TRUE(m_pSelect->GetNode()->IsVisible());
    EXPECT_EQ(Shown(), 2u);
    // Row 1 is ticked before row 0, but the request lists 0 first: slots fill by row, not by the
    // order of the taps.
    ASSERT_TRUE(Click(Box(1)));
    ASSERT_TRUE(Click(Box(0)));
    ASSERT_TRUE(Click(m_pSelect, "Image_1:Image_10:Image_5:Button_1"));
    // The page field keeps the panel's last page; it means nothing for a pet.
    EXPECT_EQ(SentBytes(), Selection(static_cast<uint16_t>(pet->GetPosIndex()), 1, { 0, 1, 255, 255 }));

    // No usable skill: an empty list, and confirming empties the slots.
    CPropPet* young = GivePet(0);
    m_pSelect->ShowPet(young);
    EXPECT_EQ(Shown(), 0u);
    ASSERT_TRUE(Click(m_pSelect, "Image_1:Image_10:Image_5:Button_2"));
    EXPECT_TRUE(SentBytes().empty());
    m_pSelect->ShowPet(young);
    // Nothing is ticked, so all four slots go out as 255, still with page 1.
    m_pSelect->OnOk();
    EXPECT_EQ(SentBytes(), Selection(static_cast<uint16_t>(young->GetPosIndex()), 1, { 255, 255, 255, 255 }));
}
