// Every widget the item screens look up is in their layout files.
#include "ui/character/ItemScreenTest.h"

#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoItem.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CPropInfoDialog.h"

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
    ExpectLayoutComplete();

    EXPECT_NE(dialog->GetIcon(), nullptr);
    EXPECT_NE(dialog->GetDescription(), nullptr);
    EXPECT_NE(panel->GetIcon(), nullptr);
    EXPECT_NE(panel->GetDescription(), nullptr);
    EXPECT_NE(picker->GetCurrentRow(), nullptr);
    EXPECT_NE(row->GetIcon(), nullptr);
    EXPECT_NE(row->GetDescription(), nullptr);
}
