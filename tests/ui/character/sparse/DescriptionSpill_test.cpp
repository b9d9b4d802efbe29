// Item descriptions on a dictionary that lacks most of their templates and names: a
// missing template is not started, so its values follow what is left of the one
// before; a missing name is left empty.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "app/CGame.h"
#include "app/uikit/FindChild.h"
#include "data/CInfoFormatter.h"
#include "engine/CFileUtils.h"
#include "engine/CPanel.h"
#include "engine/CTextLabel.h"
#include "engine/TRetained.h"
#include "model/CPropEquipment.h"
#include "support/TempDir.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CPropInfo.h"
#include "ui/character/FormatEquipmentDescAttr.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(DescriptionSpillTest, MissingTemplatesSpillAndMissingNamesStayEmpty)
{
    static CTempDir s_Dir;
    s_Dir.Write("config/dictionary.txt",
        "id\tkey\ttext\n"
        "1\tequipment_desc_head\tL%d %s|\n"
        "2\tequipment_desc_attr_1\t<%s%s>\n"
        "3\tattr_atk\tA\n");
    CFileUtils::Inst().SetSearchRoots({ s_Dir.Path(), std::string(QV_SOURCE_DIR) + "/assets/" });
    CFileUtils::Inst().SetWritablePath(s_Dir.Path() + "writable/");
    CGame::Inst()->InitGlobal();

    // A Priest's sword, level 10, nothing done to it.
    CBufFile record;
    record.Write<uint16_t>(10213);
    record.Write<uint32_t>(1);
    for (int i = 0; i < 7 + 32 + 15; ++i)
        record.Write<uint8_t>(0);
    CBufReader in(record.GetBuffer(), record.GetBufLen());
    CReference<CPropEquipment> sword(dynamic_cast<CPropEquipment*>(CProp::CreatePropFromBuf(in)));
    ASSERT_TRUE(sword);

    std::ostringstream out;
    CPropInfo::FormatEquipmentDesc(sword, out);
    // Profession and combat power have no template: both land after the head's end.
    EXPECT_EQ(out.str(), "L10 #[Bronze Sword#]|Priest" + std::to_string(sword->CalcZhanli()) + "<A95 - 142>");

    // Without "attr_str" no attribute has a name; without "prop_type_weapon" no type.
    CInfoFormatter attr("[%s|%s]");
    FormatEquipmentDescAttr(attr, 21, 1250);
    EXPECT_EQ(attr.GetBuf(), "[|+12.5%]");
    TRetained<CPanel> root(new CPanel());
    auto* panel = new CEquipmentInfoPanel(nullptr, root.Get());
    panel->ShowPropEquipment(sword, CEquipmentInfoPanel::OWNER_PLAYER);
    auto* type = FindChild<CTextLabel>(panel->GetNode(), "Image_1:Image_36:Image_31:heidi:Image_37:Text_116");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetString(), "");
}
