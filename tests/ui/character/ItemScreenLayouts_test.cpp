// Every widget the item screens look up is in their layout files.
#include "ui/character/ItemScreenTest.h"

#include "ui/character/ArtifactDevourPanel.h"
#include "ui/character/ArtifactFusePanel.h"
#include "ui/character/AttributeChangePanel.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoItem.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CPropInfoDialog.h"
#include "ui/character/EquipmentContrastPanel.h"

#include <gtest/gtest.h>

using ItemScreenLayoutTest = ItemScreenTest;

// Builds the item screens on one scene without giving them an item, checks the layouts once for
// all of them, then checks that each icon host and text view already carries its frame right after
// construction.
TEST_F(ItemScreenLayoutTest, TheLayoutsHoldEveryWidgetTheScreensLookUp)
{
    auto* dialog = new CPropInfoDialog(nullptr, m_Scene.Get());
    auto* panel = new CEquipmentInfoPanel(nullptr, m_Scene.Get());
    auto* picker = new CEquipmentChangePanel(nullptr, m_Scene.Get());
    // A row takes a ready widget where the panels take the scene, so a clone of the row resource
    // is put in the scene first and then wrapped.
    CWidget* clone = CEquipmentInfoItem::GetRes()->CloneWidget();
    m_Scene->AddChild(clone);
    auto* row = new CEquipmentInfoItem(nullptr, clone, nullptr);
    panel->DisableButton();
    auto* devour = new ArtifactDevourPanel(nullptr, m_Scene.Get());
    auto* fuse = new ArtifactFusePanel(nullptr, m_Scene.Get());
    auto* reroll = new AttributeChangePanel(nullptr, m_Scene.Get());
    auto* contrast = new EquipmentContrastPanel(nullptr, m_Scene.Get());
    // Stands after the last constructor so that the lookups of every screen above are covered.
    ExpectLayoutComplete();

    // A null here means either that the path leads nowhere or that no icon stands on its host;
    // EXPECT lets the remaining paths be checked too.
    EXPECT_NE(IconAt(dialog, DIALOG_ICON), nullptr);
    EXPECT_NE(RichTextIn(dialog, DIALOG_TEXT), nullptr);
    EXPECT_NE(IconAt(panel, DETAIL_ICON), nullptr);
    EXPECT_NE(RichTextIn(panel, DETAIL_TEXT), nullptr);
    EXPECT_NE(PickerCurrentRow(picker), nullptr);
    // Row paths start at the row's own node, not at the picker.
    EXPECT_NE(IconAt(row, ROW_ICON), nullptr);
    EXPECT_NE(RichTextIn(row, ROW_TEXT), nullptr);
    EXPECT_NE(IconAt(devour, DEVOUR_TARGET), nullptr);
    // Slots are found by child tag, counted from 0, so k is both slot and tag; a failure prints
    // it.
    for (int k = 0; k < ArtifactDevourPanel::SLOTS; ++k)
        EXPECT_NE(DevourMaterial(devour, k), nullptr) << k;
    EXPECT_NE(IconAt(fuse, FUSE_TARGET), nullptr);
    EXPECT_NE(IconAt(fuse, FUSE_MATERIAL), nullptr);
    EXPECT_NE(IconAt(fuse, FUSE_RESULT), nullptr);
    EXPECT_NE(IconAt(reroll, REROLL_ICON), nullptr);
    EXPECT_NE(IconAt(contrast, CONTRAST_LEFT_ICON), nullptr);
    EXPECT_NE(IconAt(contrast, CONTRAST_RIGHT_ICON), nullptr);
    EXPECT_NE(RichTextIn(contrast, CONTRAST_LEFT_TEXT), nullptr);
    EXPECT_NE(RichTextIn(contrast, CONTRAST_RIGHT_TEXT), nullptr);
}
