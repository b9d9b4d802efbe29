// The pet page: the pet strip, the current pet's details, summoning, the attribute
// panel's fold and following the pets that come and go.
#include "PetsFixture.h"

#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPropTemplateEquipment.h"
#include "model/EPropType.h"
#include "protocol/PetMessages.h"
#include "ui/pets/CPetPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// These tests give the player pets, build the page over them, and then tap its widgets or feed in
// server answers, reading the result back from labels, buttons and the strip. Each test sets up
// its inventory before calling Build, because the first checks look at what the page shows on
// opening. Widgets are reached by layout paths with a colon between the levels. Requests are
// compared byte for byte, and timed changes are stepped by turning the timer wheel by hand.
class PetPageTest : public PetsFixture
{
protected:
    void Build()
    {
        // Hidden and then shown, so the page goes through a real change to visible whatever state
        // it starts in.
        m_pPetPage = new CPetPage(nullptr, m_Scene.Get());
        m_pPetPage->SetVisible(false);
        m_pPetPage->SetVisible(true);
    }
    CWidget* At(const char* path) const { return Find<CWidget>(m_pPetPage, path); }
    // The pets' icons, on their hosts in the strip in its order.
    std::vector<CPropIcon*> PetIcons() const
    {
        std::vector<CPropIcon*> icons;
        if (const auto* strip = Find<CScrollView>(m_pPetPage, "Image_1:Image_3:ScrollView_1"))
            for (const CSceneNode* host : strip->GetChildren())
                icons.push_back(FrameOf<CPropIcon>(host));
        return icons;
    }
    // The current pet is the one whose name the page shows.
    std::string ShownName() const { return LabelText(m_pPetPage, "Image_1:Text_1_0"); }

    CPetPage* m_pPetPage = nullptr;
};

// Icons are placed by their order among the pets that exist, 110 apart with the first at 55: 0 *
// 110 + 55 = 55 and 1 * 110 + 55 = 165. Placed by inventory slot, the third pet would stand at
// 275.
TEST_F(PetPageTest, PetsAroundAnEmptySlotStandSideBySide)
{
    CPropPet* first = GivePet(3);
    CPropPet* gap = GivePet(0);
    CPropPet* third = GivePet(1);
    ASSERT_TRUE(Player()->GetInventory(PLAYER_INVENTORY_PET)->DeleteProp(gap));
    Build();
    ExpectLayoutComplete();
    const std::vector<CPropIcon*> icons = PetIcons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->GetProp(), first);
    EXPECT_EQ(icons[1]->GetProp(), third);
    EXPECT_EQ(icons[0]->GetNode()->GetPositionX(), 55.0f);
    EXPECT_EQ(icons[1]->GetNode()->GetPositionX(), 165.0f);
    auto* list = Find<CScrollView>(m_pPetPage, "Image_1:Image_3:ScrollView_1");
    // Two icons fit in the view, so the inner container is no wider than the view and there is
    // nothing to scroll.
    EXPECT_EQ(list->GetInnerContainerSize().width, list->GetContentSize().width);

    // Without a summoned pet the first is current, marked in the strip.
    EXPECT_TRUE(icons[0]->GetNode()->FindChildByTag(1));
    EXPECT_FALSE(icons[1]->GetNode()->FindChildByTag(1));
    EXPECT_EQ(LabelText(m_pPetPage, "Image_1:Text_1_0"), "Ember Fox");
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(At(("Image_1:Image_1:xing_" + std::to_string(k)).c_str())->IsBright(), k < 3) << k;
    EXPECT_TRUE(At("Image_1:Button_4")->IsVisible());
    EXPECT_FALSE(At("Image_1:Button_3")->IsVisible());

    // The tap lands on the icon's quality frame.
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(icons[1]->GetNode()->GetFirstChild()->GetFirstChild())));
    EXPECT_EQ(ShownName(), third->GetPropName());
    EXPECT_FALSE(icons[0]->GetNode()->FindChildByTag(1));
    EXPECT_TRUE(icons[1]->GetNode()->FindChildByTag(1));
}

TEST_F(PetPageTest, SummonGoesOutAtTouchBeganAndTheAnswerSwapsTheButtons)
{
    CPropPet* pet = GivePet(1);
    Build();
    // Drops the sounds made while building, so the count below belongs to the tap alone.
    TakeSounds();
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Button_4"));
    const auto position = static_cast<char>(pet->GetPosIndex());
    // The first two bytes, low byte first, count the bytes that follow: 4, for the message number
    // 0x17 and a 16-bit position. The high byte is written as 0, so this holds for positions below
    // 256.
    EXPECT_EQ(SentBytes(), (std::string { '\x04', '\x00', '\x17', '\x00', position, '\x00' }));
    // A sound for every phase of the tap.
    EXPECT_EQ(TakeSounds().size(), 2u);

    Receive<CS2C_SummonPet>(std::string { position, '\x00' });
    EXPECT_FALSE(At("Image_1:Button_4")->IsVisible());
    EXPECT_TRUE(At("Image_1:Button_3")->IsVisible());
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Button_3"));
    // The count is 2, the message number alone: calling the pet back names no position.
    EXPECT_EQ(SentBytes(), (std::string { '\x02', '\x00', '\x18', '\x00' }));
}

TEST_F(PetPageTest, TheLastPetLeavingClearsThePageButKeepsTheAuras)
{
    CPropPet* pet = GivePet(1);
    Build();
    ASSERT_EQ(ShownName(), pet->GetPropName());
    // Checked to be filled first, so that the empty text after the pet has left proves it was
    // cleared.
    EXPECT_NE(LabelText(m_pPetPage, "Image_1:Panel_5:Panel_1:shuxing_0"), "");
    const auto slot = static_cast<unsigned short>(pet->GetPosIndex());
    ASSERT_TRUE(Player()->DestroyProp(PLAYER_INVENTORY_PET, slot, false));
    EXPECT_EQ(LabelText(m_pPetPage, "Image_1:Text_1_0"), "");
    EXPECT_EQ(LabelText(m_pPetPage, "Image_1:Panel_5:Panel_1:shuxing_0"), "");
    EXPECT_TRUE(ChildNames(At("Image_1:Panel_1")).empty());
    EXPECT_FALSE(At("Image_1:Button_4")->IsVisible());
    EXPECT_FALSE(At("Image_1:Button_3")->IsVisible());
    // The icon stays in the strip and is only hidden, which is why index 0 can still be read.
    EXPECT_FALSE(PetIcons()[0]->IsVisible());
}

TEST_F(PetPageTest, TheAttributePanelFoldsInSixteenStepsAndTurnsBackMidway)
{
    GivePet(1);
    Build();
    CWidget* panel = At("Image_1:Panel_5:Panel_1");
    ASSERT_EQ(panel->GetSizePercent().x, 0.0f);
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Panel_5:Button_2"));
    // Each turn of 33 is one step. Fifteen must stay short of full width and the sixteenth must
    // land on exactly 1.
    for (int step = 1; step < 16; ++step) {
        Wheel(33);
        EXPECT_LT(panel->GetSizePercent().x, 1.0f) << step;
    }
    Wheel(33);
    EXPECT_EQ(panel->GetSizePercent().x, 1.0f);
    // Ten more steps change nothing: the fold stops at its end and does not run past it.
    Wheel(330);
    EXPECT_EQ(panel->GetSizePercent().x, 1.0f);

    // Pressed twice within a fold: it turns back from where it is, on one timer.
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Panel_5:Button_2"));
    Wheel(33 * 3);
    const float midway = panel->GetSizePercent().x;
    EXPECT_LT(midway, 1.0f);
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Panel_5:Button_2"));
    Wheel(33);
    EXPECT_GT(panel->GetSizePercent().x, midway);
    // Twenty steps are more than a whole fold of sixteen, so the panel must have arrived and
    // stayed.
    Wheel(33 * 20);
    EXPECT_EQ(panel->GetSizePercent().x, 1.0f);
}

TEST_F(PetPageTest, ABetterPieceInTheBagMarksTheSlotItFits)
{
    AddTexts({ { "level_not_enough", "Your level is too low for this." } });
    GivePet(1);
    // Helms are for every profession; the empty head slot counts as combat power 0.
    CPropTemplateEquipment* helm = CPropTemplateEquipment::GetTemplateByCondition(1, 0, PROP_TYPE_HEAD, 0);
    ASSERT_TRUE(helm);
    CReference<CProp> piece(helm->CreateProp());
    ASSERT_TRUE(Player()->PickUpProp(piece, false));
    // Drops the notices of the pick-up. The helm has to be in the bag before Build, so that
    // opening the page finds it.
    TakeNotices();
    Build();
    // Equipment slots count from the weapon type, so the weapon is slot 0, which a helm must leave
    // unmarked.
    const int head = PROP_TYPE_HEAD - PROP_TYPE_WEAPON;
    EXPECT_TRUE(m_pPetPage->GetEquipmentIcon(head)->GetNode()->FindChildByTag(1));
    EXPECT_FALSE(m_pPetPage->GetEquipmentIcon(0)->GetNode()->FindChildByTag(1));
    // Marks are not stacked by a second check.
    m_pPetPage->CheckNew(CPetPage::ALL_SLOTS);
    // Counted by hand, since a search by tag gives one child and would not show a second mark.
    size_t marks = 0;
    for (CSceneNode* child : m_pPetPage->GetEquipmentIcon(head)->GetNode()->GetChildren())
        marks += child->GetTag() == 1 ? 1 : 0;
    EXPECT_EQ(marks, 1u);
}
