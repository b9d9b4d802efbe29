// Item descriptions on a dictionary that lacks most of their templates: a missing
// template is not started, so its values follow what is left of the one before.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "app/CGame.h"
#include "engine/CFileUtils.h"
#include "model/CPropEquipment.h"
#include "support/TempDir.h"
#include "ui/character/CPropInfo.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(DescriptionSpillTest, ValuesOfMissingTemplatesFollowThePreviousOne)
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
}
