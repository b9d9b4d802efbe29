/*
 * Checks the profession records, SWorkData, from two sides. The first three tests write files
 * under config/works, run Init and look at the factors, texts, skills and growth values that reach
 * each record. The last two fill an SWorkData by hand and run its calculations, so they need no
 * files. Those calculations change an SAttribute array in place, and their results depend on
 * single precision and on when fractions are cut off.
 */
#include "data/CFormula.h"

#include "battle/CSkill.h"
#include "data/TableText.h"
#include "support/AssetRoot.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

const std::string FACTOR_HEADER = "hp\tmp\tamin\tamax\tdef\tmdef\tcrit\tacc\tdodge\tcres\threg\tmreg";

// Makes a factor table with one row per primary attribute and twelve factors in each. The caller
// sets the first row; the 0.25 in the last cell of the fourth gives the far corner,
// Factors[3][11], a known value.
std::string FactorRows(const std::string& first)
{
    return TableText({ FACTOR_HEADER, first, "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0",
        "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0", "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0.25" });
}

TEST(FormulaWorksTest, ProfessionsAndPetVariantsFillTheirPlaces)
{
    CAssetRoot root;
    root.Write(
        "config/works/work1/attrfromworklevel.txt", FactorRows("10\t6\t1.5\t2.5\t0\t0\t0\t0\t0\t0\t0\t0"));
    root.Write("config/works/pet1/attrfromworklevel.txt", FactorRows("5\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"));
    // Id 21 is the second pet variant of profession 1, as 10 x 2 + 1. Id 8 matches no profession,
    // so its row must be reported and skipped.
    root.Write("config/works/common.txt",
        TableText({ "id\tt1\tt2\tt3\tt4\tt5\tt6\tt7\tt8\tt9\tt10\tt11\tt12",
            "1\tMage\td1\td2\t\t\tsel.png\tmage\t\thead.png\t\trank.png\trow.png",
            "21\tMage pet II\t\t\t\t\t\tpet\t\t\t\t\t", "8\tNobody\t\t\t\t\t\t\t\t\t\t\t" }));
    CFormula f;
    f.Init();

    const SWorkData* mage = f.GetWorkDataByID(1);
    ASSERT_NE(mage, nullptr);
    EXPECT_TRUE(mage->Magic);
    EXPECT_EQ(mage->Texts[0], "Mage");
    EXPECT_EQ(mage->Texts[6], "mage"); // text 7, the fighter's icon
    EXPECT_EQ(mage->Texts[11], "row.png");
    EXPECT_FLOAT_EQ(mage->Factors[0][0], 10.f);
    EXPECT_FLOAT_EQ(mage->Factors[0][3], 2.5f);
    EXPECT_FLOAT_EQ(mage->Factors[3][11], 0.25f);
    ASSERT_NE(mage->BasicAttack, nullptr);
    EXPECT_EQ(mage->BasicAttack->ActionID, 2);
    EXPECT_EQ(mage->BasicAttack->SkillID, 0);
    EXPECT_TRUE(mage->Skills.empty()); // no skill file: only the basic attack

    // The single pet1 file serves the five variants 11, 21, 31, 41 and 51, so each must show its
    // HP factor of 5 and the pets' basic action 1.
    for (unsigned short k = 1; k <= 5; ++k) {
        const SWorkData* pet = f.GetWorkDataByID(10 * k + 1);
        ASSERT_NE(pet, nullptr) << k;
        EXPECT_TRUE(pet->Magic);
        EXPECT_FLOAT_EQ(pet->Factors[0][0], 5.f) << k;
        EXPECT_EQ(pet->BasicAttack->ActionID, 1) << k;
    }
    EXPECT_EQ(f.GetWorkDataByID(21)->Texts[0], "Mage pet II");
    EXPECT_EQ(f.GetWorkDataByID(21)->Texts[6], "pet");

    const SWorkData* warrior = f.GetWorkDataByID(4);
    ASSERT_NE(warrior, nullptr);
    EXPECT_FALSE(warrior->Magic);
    EXPECT_EQ(warrior->BasicAttack->ActionID, 5);
    EXPECT_FALSE(f.GetWorkDataByID(46)->Magic);

    // The last digit is the profession and the tens are the pet variant. Last digits 0, 7 and 8
    // are refused, and 65535 ends in a usable digit but has far too many tens.
    for (unsigned short id : { 0, 7, 8, 10, 17, 50, 57, 65535 })
        EXPECT_EQ(f.GetWorkDataByID(id), nullptr) << id;
    // The log counts data rows from 0 without the header, so the third row is row 2.
    EXPECT_TRUE(CAssetRoot::LogMentions("config/works/common.txt: row 2 names profession 8"));
}

TEST(FormulaWorksTest, SkillColumnsAreFoundByNameAndTemplatesRegistered)
{
    CAssetRoot root;
    // The columns are in an unusual order, with an unknown Extra and no Desc, so reading by fixed
    // position would fail.
    root.Write("config/works/work3/skill.txt",
        TableText({ "Icon\tName\tLevel\tActionID\tSkillID\tExtra", "ic1.png\tShadow Bolt\t1\t28\t21\tx",
            "ic2.png\tCurse\t6\t29\t22\ty" }));
    CFormula f;
    f.Init();

    const SWorkData* warlock = f.GetWorkDataByID(3);
    ASSERT_NE(warlock, nullptr);
    ASSERT_EQ(warlock->Skills.size(), 2u);
    const SSkillTemplate& curse = *warlock->Skills[1];
    EXPECT_EQ(curse.SkillID, 22);
    EXPECT_EQ(curse.ActionID, 29);
    EXPECT_EQ(curse.Level, 6);
    // No column gives the profession; it comes from the folder, work3.
    EXPECT_EQ(curse.Profession, 3);
    EXPECT_EQ(curse.Name, "Curse");
    EXPECT_EQ(curse.Icon, "ic2.png");
    EXPECT_EQ(curse.Desc, ""); // a column the header lacks
    // Addresses are compared: the registry must hand out the very object the record holds, not a
    // copy.
    EXPECT_EQ(CSkill::GetTemplateByID(21), warlock->Skills[0].get());
    EXPECT_EQ(CSkill::GetTemplateByID(22), warlock->Skills[1].get());
}

TEST(FormulaWorksTest, GrowthRowsSetBaseAndGrowthOfTheFirstSixteenAttributes)
{
    CAssetRoot root;
    std::string header = "id";
    std::string row = "2";
    // Fractions of .5 and .25 are exact in binary, which is why the checks below can use EXPECT_EQ
    // on floats without a tolerance.
    for (int a = 0; a < 16; ++a) {
        header += "\tb\tg";
        row += "\t" + std::to_string(a) + ".5\t" + std::to_string(a + 1) + ".25";
    }
    // substr(1) drops the one-character id, so the second row repeats the same cells under id 9.
    // Profession 1 must stay at 0 in spite of it.
    root.Write("config/works/attrgrowth.txt", TableText({ header, row, "9" + row.substr(1) }));
    CCommaLocale comma; // the process locale must not change how floats read
    CFormula f;
    f.Init();

    const SWorkData* priest = f.GetWorkDataByID(2);
    ASSERT_NE(priest, nullptr);
    EXPECT_EQ(priest->Base[0], 0.5f);
    EXPECT_EQ(priest->Growth[0], 1.25f);
    EXPECT_EQ(priest->Base[15], 15.5f);
    EXPECT_EQ(priest->Growth[15], 16.25f);
    // The sixteen pairs fill indexes 0 to 15, so index 16 keeps its 0.
    EXPECT_EQ(priest->Base[16], 0.f);
    EXPECT_EQ(f.GetWorkDataByID(1)->Base[0], 0.f); // no row of its own
}

TEST(FormulaWorksTest, LevelGrowthAddsTruncatedSinglePrecisionValues)
{
    // Only the fields needed are set; the checks count on the rest starting at 0, as Base[5] does
    // here.
    SWorkData work;
    work.Base[0] = 10.5f;
    work.Growth[0] = 2.25f;
    work.Base[4] = 100.f;
    work.Growth[4] = 0.1f;
    work.Growth[5] = 0.7f;
    struct Case
    {
        unsigned short level;
        int32_t before0;
        int32_t after0;
        int32_t after4;
        int32_t after5;
    };
    // The rule is trunc(before + Growth x (level - 1) + Base). For attribute 4 at level 5 that is
    // 0.1 x 4 + 100 = 100.4, so 100; for attribute 5 it is 0.7 x 4 = 2.8, so 2.
    const Case cases[] = {
        { 1, 0, 10, 100, 0 }, // growth adds nothing at level 1
        { 5, 0, 19, 100, 2 }, // 2.25 x 4 + 10.5 = 19.5
        { 5, 7, 26, 100, 2 }, // trunc(7 + 19.5)
        { 0, 0, 8, 99, 0 }, // level 0 is -1 steps: 10.5 - 2.25; 100 - 0.1; -0.7 truncates to 0
        { 1, -20, -9, 100, 0 }, // toward zero, not down
        { 11, 0, 33, 101, 7 }, // 0.7f x 10 is 7 in single precision (6.99999988 in double)
    };
    for (const Case& c : cases) {
        // A new array for each case, because the calculation adds to the base already there and
        // would pile up over the loop.
        SAttribute attrs[CHAR_ATTR_COUNT];
        attrs[0].Base = c.before0;
        attrs[0].Percent = 5000; // only the base part changes
        attrs[30].Base = 42;
        work.CalcAttrFromWorkLevel(c.level, attrs);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(attrs[0].Base, c.after0);
        EXPECT_EQ(attrs[0].Percent, 5000);
        EXPECT_EQ(attrs[4].Base, c.after4);
        EXPECT_EQ(attrs[5].Base, c.after5);
        EXPECT_EQ(attrs[30].Base, 42);
    }
}

TEST(FormulaWorksTest, BattleAttributesTruncateAfterEveryPrimaryStep)
{
    // Factors[p][k] feeds attribute 4 + k from primary p, so column 0 goes to attribute 4, column
    // 3 to 7 and column 11 to 15.
    SWorkData work;
    work.Factors[0][0] = 0.5f; // primary 0 -> HP
    work.Factors[1][0] = 0.5f; // primary 1 -> HP
    work.Factors[2][11] = 0.7f; // primary 2 -> attribute 15
    work.Factors[3][3] = -0.5f; // primary 3 -> attribute 7

    SAttribute attrs[CHAR_ATTR_COUNT];
    attrs[0] = SAttribute(3);
    attrs[1] = SAttribute(3);
    attrs[2] = SAttribute(10);
    attrs[3] = SAttribute(5);
    attrs[4].Base = 100;
    attrs[2].Percent = 0;
    work.CalcBattleAttrFromBaseAttr(attrs);
    // The order matters: cutting the fraction once after the whole sum would give 100 + 1.5 + 1.5
    // = 103.
    EXPECT_EQ(attrs[4].Base, 102); // trunc(100 + 1.5) = 101, trunc(101 + 1.5) = 102, not 103
    EXPECT_EQ(attrs[15].Base, 7); // 0.7f x 10 in single precision
    EXPECT_EQ(attrs[7].Base, -2); // trunc(-2.5) toward zero
    EXPECT_EQ(attrs[0].Base, 3); // primaries stay as they are

    // The primary's full value counts: base 100 with +50 % is 150.
    SAttribute boosted[CHAR_ATTR_COUNT];
    boosted[0] = SAttribute(100);
    // Percent is in ten-thousandths, so 5000 is 50 %. The factor 0.5 then gives 75; taken from the
    // bare base of 100 it would be 50.
    boosted[0].Percent = 5000;
    work.CalcBattleAttrFromBaseAttr(boosted);
    EXPECT_EQ(boosted[4].Base, 75);
}

} // namespace
