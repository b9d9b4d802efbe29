// Item descriptions on a dictionary that lacks most of their templates and names: a
// missing template is not started, so its values follow what is left of the one
// before; a missing name is left empty.
#include "uikit/CPropInfo.h"
#include "uikit/FindChild.h"
#include "uikit/FormatEquipmentDescAttr.h"
#include "data/CInfoFormatter.h"
#include "engine/CTextLabel.h"
#include "support/PropRecordBytes.h"
#include "support/ScreenFixture.h"
#include "ui/character/CEquipmentInfoPanel.h"

#include <gtest/gtest.h>

#include <sstream>

// Its own program: the writers keep the templates they find first for the process.
using DescriptionSpillTest = ScreenFixture;

TEST_F(DescriptionSpillTest, MissingTemplatesSpillAndMissingNamesStayEmpty)
{
    AddTexts({
        { "equipment_desc_head", "L%d %s|" },
        { "equipment_desc_attr_1", "<%s%s>" },
        { "attr_atk", "A" },
    });

    // A Priest's sword, level 10, nothing done to it.
    SPiece record;
    record.ID = 10213;
    CReference<CPropEquipment> sword = ReadPiece(record);
    ASSERT_TRUE(sword);
    std::ostringstream out;
    CPropInfo::FormatEquipmentDesc(sword, out);
    // Profession and combat power have no template: both land after the head's end.
    EXPECT_EQ(out.str(), "L10 #[Bronze Sword#]|Priest" + std::to_string(sword->CalcZhanli()) + "<A95 - 142>");

    // Without "attr_str" no attribute has a name; without "prop_type_weapon" no type.
    CInfoFormatter attr("[%s|%s]");
    FormatEquipmentDescAttr(attr, 21, 1250);
    EXPECT_EQ(attr.GetBuf(), "[|+12.5%]");
    auto* panel = new CEquipmentInfoPanel(nullptr, m_Scene.Get());
    panel->ShowPropEquipment(sword, CEquipmentInfoPanel::OWNER_PLAYER);
    auto* type = FindChild<CTextLabel>(panel->GetNode(), "Image_1:Image_36:Image_31:heidi:Image_37:Text_116");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetString(), "");
}
