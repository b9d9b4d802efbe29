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

TEST_F(ItemScreenLayoutTest, TheLayoutsHoldEveryWidgetTheScreensLookUp)
{
    auto* dialog = new CPropInfoDialog(nullptr, m_Scene.Get());
    auto* panel = new CEquipmentInfoPanel(nullptr, m_Scene.Get());
    auto* picker = new CEquipmentChangePanel(nullptr, m_Scene.Get());
    CWidget* clone = CEquipmentInfoItem::GetRes()->CloneWidget();
    m_Scene->AddChild(clone);
    auto* row = new CEquipmentInfoItem(nullptr, clone, nullptr);
    panel->DisableButton();
    auto* devour = new ArtifactDevourPanel(nullptr, m_Scene.Get());
    auto* fuse = new ArtifactFusePanel(nullptr, m_Scene.Get());
    auto* reroll = new AttributeChangePanel(nullptr, m_Scene.Get());
    auto* contrast = new EquipmentContrastPanel(nullptr, m_Scene.Get());
    ExpectLayoutComplete();

    EXPECT_NE(dialog->GetIcon(), nullptr);
    EXPECT_NE(dialog->GetDescription(), nullptr);
    EXPECT_NE(panel->GetIcon(), nullptr);
    EXPECT_NE(panel->GetDescription(), nullptr);
    EXPECT_NE(picker->GetCurrentRow(), nullptr);
    EXPECT_NE(row->GetIcon(), nullptr);
    EXPECT_NE(row->GetDescription(), nullptr);
    EXPECT_NE(devour->GetTargetIcon(), nullptr);
    for (int k = 0; k < ArtifactDevourPanel::SLOTS; ++k)
        EXPECT_NE(devour->GetMaterialIcon(k), nullptr) << k;
    EXPECT_NE(fuse->GetTargetIcon(), nullptr);
    EXPECT_NE(fuse->GetMaterialIcon(), nullptr);
    EXPECT_NE(fuse->GetResultIcon(), nullptr);
    EXPECT_NE(reroll->GetIcon(), nullptr);
    EXPECT_NE(contrast->GetLeftIcon(), nullptr);
    EXPECT_NE(contrast->GetRightIcon(), nullptr);
    EXPECT_NE(contrast->GetLeftText(), nullptr);
    EXPECT_NE(contrast->GetRightText(), nullptr);
}
