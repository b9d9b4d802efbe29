// The item description writers on the shipped sample dictionary and items.
#include "ui/character/ItemScreenTest.h"

#include "uikit/CPropInfo.h"
#include "uikit/FormatEquipmentDescAttr.h"
#include "data/CInfoFormatter.h"
#include "model/CPropTemplateEquipment.h"

#include "CommonFile/CTabFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string EquipmentDesc(CPropEquipment* item)
{
    std::ostringstream out;
    CPropInfo::FormatEquipmentDesc(item, out);
    return out.str();
}

// Takes the same kind of piece as EquipmentDesc, but this writer leaves out combat power, the
// strengthen and append lines and the rolled values, as the belt test below shows.
std::string TemplateDesc(CPropEquipment* item)
{
    std::ostringstream out;
    CPropInfo::FormatEquipmentTemplateDesc(item, out);
    return out.str();
}

// A Priest's purple sword with everything done to it: strengthened twice, appended
// three times, two added values (one of them fostered), both artifact levels, and
// gems in holes 0 to 2; hole 3 holds a material and hole 4 an id without a template.
SPiece FullSword()
{
    SPiece r;
    r.ID = 10213;
    r.Strengthen = 2;
    r.Append = 3;
    r.LV1 = 3;
    r.LV2 = 2;
    r.Special = 1;
    // Slot 0 adds up with its foster to 4 + 1 = 5, the green Strength +5 line; slot 2 has no
    // foster and stays Intellect +7. Slot 1 is not set and writes no line.
    r.Rolled[0] = 4;
    r.Rolled[2] = 7;
    r.Foster[0] = 1;
    const uint16_t gems[5] = { 201, 205, 207, 101, 999 };
    std::copy(gems, gems + 5, r.Gems);
    // All five holes are open, so holes 3 and 4 write no line because of what lies in them, not
    // because they are closed.
    std::fill(r.Holes, r.Holes + 5, 1);
    return r;
}

} // namespace

using DescriptionTest = ItemScreenTest;

TEST_F(DescriptionTest, AnOwnedPieceShowsEverythingDoneToIt)
{
    CReference<CPropEquipment> sword = ReadPiece(FullSword());
    ASSERT_TRUE(sword);
    const std::string desc = EquipmentDesc(sword);
    // One exact string pins the order of the lines as well as their text. Attack 114 is the low
    // end and the high end is half as much again, 171. Strength appears twice because the appended
    // bonus (+6) and the added value (+5) are written separately, not summed.
    EXPECT_EQ(desc,
        "#[#cffffcc00Level 10#] #[#cFFB43CFFBronze Sword#]#r"
        "#[#cffb4b4b4For Priest only#]#r"
        "#[#cffffcc00Combat power 310#]#r"
        "#[#cff3cd23cStrengthened +2#]#r"
        "#[#cffffffffAttack 114 - 171#]#r"
        "#[#cff3c8cffAppended +3#]#r"
        "#[#cffffffffStrength +6#]#r"
        "#[#cff3cd23cStrength +5#]#r"
        "#[#cff3cd23cIntellect +7#]#r"
        "#[#cffff8c1eArtifact level 3#]#r"
        "#[#cffff8c1eLife leech +9%#]#r"
        "#[#cffff3c3cSpecial artifact level 2#]#r"
        "#[#cffff8c1eCritical +700#]#r"
        "#[#cFFFF5050Ruby#]: Strength +10#r"
        "#[#cFF50D050Emerald#]: Intellect +10#r"
        "#[#cFFE0E0E0Prism#]: #r");
    // The description recomputes the piece's combat power.
    EXPECT_EQ(desc.find("Combat power " + std::to_string(sword->CalcZhanli())), desc.find("Combat power "));
}

TEST_F(DescriptionTest, APieceNotOwnedYetShowsItsTemplateValues)
{
    // A belt for every profession, strengthened (which its main value shows), with both
    // artifact levels (only the first is written) and gems in holes 0 and 4.
    SPiece r;
    r.ID = 16003;
    r.Strengthen = 5;
    r.Append = 2;
    r.LV1 = 1;
    r.LV2 = 4;
    // The rolled 9 must not appear: the text tells how many attributes the piece can get, up to 4,
    // not what this one holds.
    r.Rolled[1] = 9;
    r.Holes[0] = r.Holes[4] = 1;
    r.Gems[0] = 203;
    r.Gems[4] = 206;
    CReference<CPropEquipment> belt = ReadPiece(r);
    ASSERT_TRUE(belt);
    EXPECT_EQ(TemplateDesc(belt),
        "#[#cffffcc00Level 1#] #[#cFFB43CFFCopper Belt#]#r#[#cffb4b4b4For every profession#]#r"
        "#[#cffffffffHP +39#]#r"
        "#[#cffb4b4b4Up to 4 added attributes#]#r"
        "#[#cffff8c1eArtifact level 1#]#r"
        "#[#cffff8c1eHP +5%#]#r"
        "#[#cFF5080FFSapphire#]: Agility +10#r"
        "#[#cFFFFD040Topaz#]: Stamina +10#r");
}

TEST_F(DescriptionTest, APlainPieceShowsHeadScoreAndMainAttributeOnly)
{
    SPiece r;
    r.ID = 16001;
    CReference<CPropEquipment> belt = ReadPiece(r);
    // The score is asked of the piece itself, so this test pins the layout and not the formula
    // behind the number.
    EXPECT_EQ(EquipmentDesc(belt),
        "#[#cffffcc00Level 1#] #[#cFF3CD23CCopper Belt#]#r#[#cffb4b4b4For every profession#]#r"
        "#[#cffffcc00Combat power "
            + std::to_string(belt->CalcZhanli())
            + "#]#r"
              "#[#cffffffffHP +18#]#r");
}

TEST_F(DescriptionTest, GoodsShowTheirNameAndDescription)
{
    CReference<CProp> stone(CPropTemplate::GetTemplateByID(101)->CreateProp());
    std::ostringstream out;
    CPropInfo::FormatCommonPropDesc(stone, out);
    EXPECT_EQ(out.str(),
        "#[#cffffcc00Strengthen Stone#] #r#[#cffffffffRaises the strengthen level of equipment.#] #r");
}

TEST_F(DescriptionTest, EachAttributeCodeWritesItsNameAndValue)
{
    // Percentages are stored in hundredths of a percent and lose their trailing zeros: 1250 gives
    // 12.5%, 300 gives 3%, 5 gives 0.05%. Code 32 writes a range whose top is one and a half times
    // the value, cut to a whole number: 101 gives 151. Codes 0, 31, 36 and 255 fill both places
    // with nothing.
    const struct
    {
        uint8_t Type;
        uint32_t Value;
        const char* Line;
    } cases[] = {
        { 7, 35, "[Max attack |+35]" },
        { 21, 1250, "[Life leech |+12.5%]" },
        { 16, 300, "[Critical damage |+3%]" },
        { 30, 5, "[MP regeneration rate |+0.05%]" },
        { 32, 101, "[Attack |101 - 151]" },
        { 33, 250, "[HP |+2.5%]" },
        { 34, 1, "[MP |+0.01%]" },
        { 35, 7, "[All primary attributes |+7]" },
        { 0, 0, "[|]" },
        { 31, 100, "[|]" },
        { 36, 100, "[|]" },
        { 255, 100, "[|]" },
    };
    for (const auto& c : cases) {
        CInfoFormatter f("[%s|%s]");
        FormatEquipmentDescAttr(f, c.Type, c.Value);
        // The code is cast to int because a uint8_t would print as a character.
        EXPECT_EQ(f.GetBuf(), c.Line) << int(c.Type) << " " << c.Value;
    }
}

TEST_F(DescriptionTest, AProfessionWithoutRuleDataIsNamedEmpty)
{
    static CTempDir s_Dir;
    s_Dir.Write("odd.txt",
        "id\tname\ticon\tquality\tlevel\twork\tmain\tmainv\tapp\tappv\tn\tmin\tmax\tsuper\textra\n"
        "9001\tOdd Sword\ts\t0\t1\t9\t32\t10\t0\t0\t0\t0\t0\t0\t0\n");
    // The lookup keeps a repeated run in the same process from adding 9001 a second time.
    if (!CPropTemplate::GetTemplateByID(9001)) {
        CTabFile table;
        ASSERT_TRUE(table.Load((s_Dir.Path() + "odd.txt").c_str()));
        auto* t = new CPropTemplateEquipment();
        t->ReadRow(table, 0, PROP_TYPE_WEAPON);
        // SetBase is given values that ReadRow has just filled in, so it has to come second.
        t->SetBase(t->GetID(), PROP_TYPE_WEAPON, t->GetPropName(), "", "", t->GetQuality(), 1, 1);
        CPropTemplate::AddTemplate(t);
    }
    SPiece r;
    r.ID = 9001;
    CReference<CPropEquipment> odd = ReadPiece(r);
    ASSERT_TRUE(odd);
    const std::string desc = EquipmentDesc(odd);
    // Two spaces stand where the name of profession 9 would be.
    EXPECT_NE(desc.find("#r#[#cffb4b4b4For  only#]#r"), std::string::npos) << desc;
}
