/*
 * Checks the tables under config/items/othercfg that deal with upgrading, fostering and
 * decomposing items and pets. Each test writes one or more tables, runs Init and compares records
 * with the cells. The tables follow different lookup rules: some go by row position, one repeats a
 * row over a range of levels, one takes the nearest lower VIP level, and some fill fixed arrays
 * that exist even without a file. The tests keep those rules apart by giving rows key cells that
 * disagree with their positions.
 */
#include "data/CFormula.h"

#include "data/TableText.h"
#include "support/AssetRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string DIR = "config/items/othercfg/";

// Makes a header row of n tab-separated cells, used where the number of columns matters and their
// names do not: Columns(3) gives c0, c1 and c2. The first cell is set before the loop, so n = 0
// also gives one cell.
std::string Columns(unsigned n)
{
    std::string header = "c0";
    for (unsigned i = 1; i < n; ++i)
        header += "\tc" + std::to_string(i);
    return header;
}

TEST(FormulaItemTablesTest, AppendRowsRepeatUpToTheirLastLevel)
{
    CAssetRoot root;
    // The first cell is the last level a row serves. The row with 5 covers levels 1 to 5 and the
    // row with 10 covers 6 to 10. The row with 8 comes when ten levels are already filled.
    root.Write(DIR + "append.txt",
        TableText({ Columns(14), "5\t100\t1\t102\t1\t0\t0\t0\t0\t0\t0\t105\t1\t9000",
            "10\t200\t2\t102\t2\t0\t0\t0\t0\t0\t0\t105\t2\t7000",
            "8\t300\t3\t102\t3\t0\t0\t0\t0\t0\t0\t105\t3\t5000" })); // below the length: adds nothing
    CFormula f;
    f.Init();

    for (unsigned char level = 1; level <= 10; ++level) {
        const SAppendData* row = f.GetAppendDataByLevel(level);
        ASSERT_NE(row, nullptr) << int(level);
        EXPECT_EQ(row->Money, level <= 5 ? 100u : 200u) << int(level);
    }
    // Levels run from 1 to the highest last level, 10, so 0 and 11 have no row.
    EXPECT_EQ(f.GetAppendDataByLevel(0), nullptr);
    EXPECT_EQ(f.GetAppendDataByLevel(11), nullptr);
    const SAppendData* row = f.GetAppendDataByLevel(7);
    EXPECT_EQ(row->LastLevel, 10);
    EXPECT_EQ(row->SecondFigure, 2u);
    EXPECT_EQ(row->MaterialID[0], 102);
    EXPECT_EQ(row->MaterialCount[0], 2);
    EXPECT_EQ(row->ProtectionID, 105);
    EXPECT_EQ(row->ProtectionCount, 2);
    EXPECT_EQ(row->SuccessChance, 7000);
}

TEST(FormulaItemTablesTest, PetStarRowsOpenSlotsAndCarryAtMostSixteenBonuses)
{
    CAssetRoot root;
    std::string bonuses;
    // Eighteen bonuses, 100 to 117, are written for a record that holds sixteen; 116 and 117 must
    // be dropped without spilling into other data. With the four leading cells this makes the 22
    // columns of the header.
    for (int k = 0; k < 18; ++k)
        bonuses += "\t" + std::to_string(100 + k);
    root.Write(DIR + "petstar.txt",
        TableText(
            { Columns(22), "1\t1\t0\t100" + bonuses, "2\t1\t1\t400" + bonuses, "3\t3\t1\t900" + bonuses }));
    CFormula f;
    f.Init();

    // The second cell is the number of skill slots open at that star: 1, 1 and 3. Slot 0 therefore
    // opens at star 1, and slots 1 and 2 both open at star 3. 255 stands for a slot that no row
    // opens.
    const unsigned char skillStars[] = { 1, 3, 3, 255 };
    for (unsigned char slot = 0; slot < 4; ++slot)
        EXPECT_EQ(f.GetPetSkillNeedStar(slot), skillStars[slot]) << int(slot);
    // The aura slots follow the third cell in the same way: it goes 0, 1, 1, so slot 0 opens at
    // star 2 and slot 1 never does.
    EXPECT_EQ(f.GetPetAuraNeedStar(0), 2);
    EXPECT_EQ(f.GetPetAuraNeedStar(1), 255);

    const SPetStarData* star = f.GetPetStarData(3);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->AdvancePoints, 900u);
    EXPECT_EQ(star->AttrBonus[0], 100u);
    EXPECT_EQ(star->AttrBonus[15], 115u); // columns past the sixteenth bonus are not read
    EXPECT_EQ(f.GetPetStarData(0), nullptr);
    EXPECT_EQ(f.GetPetStarData(4), nullptr);
}

TEST(FormulaItemTablesTest, PetStarBonusesMissingFromTheFileAreZero)
{
    CAssetRoot root;
    // The row ends after two bonus cells, so the third bonus has no cell to read and must come out
    // as 0.
    root.Write(DIR + "petstar.txt", TableText({ Columns(6), "1\t2\t2\t100\t7\t8" }));
    CFormula f;
    f.Init();
    const SPetStarData* star = f.GetPetStarData(1);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->AttrBonus[0], 7u);
    EXPECT_EQ(star->AttrBonus[1], 8u);
    EXPECT_EQ(star->AttrBonus[2], 0u);
}

TEST(FormulaItemTablesTest, FosterRowIsTheOneBeforeTheFirstGreaterVipLevel)
{
    CAssetRoot root;
    // Money is the last cell. The 70000 in the second row is more than 16 bits can hold, and the
    // final check expects it to stop at 65535 rather than wrap round to 4464.
    root.Write(DIR + "foster.txt",
        TableText({ Columns(7), "0\t5\t1\t2000\t103\t1\t5000", "3\t8\t2\t3000\t103\t1\t70000",
            "6\t10\t3\t4000\t103\t2\t20000" }));
    CFormula f;
    f.Init();

    // Levels between two rows take the lower one: 2 gives row 0 and 4 gives row 3. No row is
    // greater than 9, so it takes the last, 6.
    const std::pair<unsigned char, unsigned char> cases[]
        = { { 0, 0 }, { 2, 0 }, { 3, 3 }, { 4, 3 }, { 6, 6 }, { 9, 6 } };
    for (const auto& c : cases) {
        const SFosterData* row = f.GetFosterDataByVIPLevel(c.first);
        ASSERT_NE(row, nullptr) << int(c.first);
        EXPECT_EQ(row->VipLevel, c.second) << int(c.first);
    }
    // Money is a 16-bit cell.
    EXPECT_EQ(f.GetFosterDataByVIPLevel(3)->Money, 65535u);
}

TEST(FormulaItemTablesTest, FosterLookupIsNullBeforeTheFirstRowOrWithoutRows)
{
    CAssetRoot root;
    root.Write(DIR + "foster.txt", TableText({ Columns(7), "2\t5\t1\t2000\t103\t1\t5000" }));
    CFormula f;
    f.Init();
    // The first row starts at VIP level 2, so level 1 has no row before it. Unlike the experience
    // lookup for levels, this one does not fall back to the first row.
    EXPECT_EQ(f.GetFosterDataByVIPLevel(1), nullptr);
    ASSERT_NE(f.GetFosterDataByVIPLevel(2), nullptr);

    CAssetRoot empty;
    CFormula none;
    none.Init();
    EXPECT_EQ(none.GetFosterDataByVIPLevel(0), nullptr);
}

TEST(FormulaItemTablesTest, DecomposeReadsOneColumnPerQuality)
{
    CAssetRoot root;
    // The first two rows go by position, upgrade chances and then smelting values, and their 999
    // is not used as an id. From the third row on, the first cell is a material id and the other
    // six are its rates for qualities 0 to 5.
    root.Write(DIR + "decompose.txt",
        TableText({ Columns(7), "999\t500\t400\t300\t200\t100\t0", "999\t10\t20\t40\t80\t160\t70000",
            "101\t3000\t5000\t0\t9000\t10000\t10000", "0\t9999\t9999\t9999\t9999\t9999\t9999",
            "102\t0\t2000\t4000\t0\t8000\t10000" }));
    CFormula f;
    f.Init();

    const SDecomposeData* q0 = f.GetDecomposeData(0);
    ASSERT_NE(q0, nullptr);
    EXPECT_EQ(q0->Quality, 0);
    EXPECT_EQ(q0->UpgradeChance, 500);
    EXPECT_EQ(q0->SmeltingValue, 10u);
    EXPECT_EQ(q0->Materials.Kind, 2);
    EXPECT_EQ(q0->Materials.Relative, 0);
    ASSERT_EQ(q0->Materials.Items.size(), 1u); // id 0 and rate 0 leave rows out
    EXPECT_EQ(q0->Materials.Items[0].ID, 101);
    EXPECT_EQ(q0->Materials.Items[0].Rate, 3000);
    EXPECT_EQ(q0->Materials.Items[0].MinAmount, 1u);
    EXPECT_EQ(q0->Materials.Items[0].MaxAmount, 1u);

    // Worked out from the rates: 101 has rate 0 only at quality 2, and 102 has it at qualities 0
    // and 3. The row with id 0 appears nowhere, although its rates are 9999.
    const std::vector<uint16_t> idsByQuality[]
        = { { 101 }, { 101, 102 }, { 102 }, { 101 }, { 101, 102 }, { 101, 102 } };
    for (unsigned char q = 0; q < 6; ++q) {
        std::vector<uint16_t> ids;
        for (const SDropGroupItem& item : f.GetDecomposeData(q)->Materials.Items)
            ids.push_back(item.ID);
        EXPECT_EQ(ids, idsByQuality[q]) << int(q);
    }
    EXPECT_EQ(f.GetDecomposeData(5)->SmeltingValue, 70000u);
    EXPECT_EQ(f.GetDecomposeData(6), nullptr);
}

TEST(FormulaItemTablesTest, FixedArraysHoldZerosWhenTheirFilesAreMissing)
{
    CAssetRoot root;
    CFormula f;
    f.Init();
    // These records exist without a file and even carry their quality, so a non-null result does
    // not show that the table was loaded.
    ASSERT_NE(f.GetDecomposeData(3), nullptr);
    EXPECT_EQ(f.GetDecomposeData(3)->Quality, 3);
    EXPECT_TRUE(f.GetDecomposeData(3)->Materials.Items.empty());
    ASSERT_NE(f.GetAdvanceData(4), nullptr);
    EXPECT_EQ(f.GetAdvanceData(4)->Money, 0u);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(f.GetInheritData()[k], 0u);
    // With no star rows, no slot ever opens, so even slot 0 gives 255.
    EXPECT_EQ(f.GetPetSkillNeedStar(0), 255);
    EXPECT_TRUE(CAssetRoot::LogMentions(DIR + "decompose.txt"));
}

TEST(FormulaItemTablesTest, AdvanceAndInheritFillTheirFixedArrays)
{
    CAssetRoot root;
    // The quality cell is 9 in all six rows, yet the records must report 0 to 4: the quality comes
    // from the row position. Five rows fit.
    root.Write(
        DIR + "advance.txt", TableText({ "q\tmoney", "9\t10", "9\t20", "9\t30", "9\t40", "9\t50", "9\t60" }));
    // Only the first data row counts; the nines in the second must not overwrite it.
    root.Write(
        DIR + "inherit.txt", TableText({ Columns(8), "1\t2\t3\t4\t5\t6\t7\t8", "9\t9\t9\t9\t9\t9\t9\t9" }));
    CFormula f;
    f.Init();
    for (unsigned char q = 0; q < 5; ++q) {
        EXPECT_EQ(f.GetAdvanceData(q)->Quality, q);
        EXPECT_EQ(f.GetAdvanceData(q)->Money, 10u * (q + 1));
    }
    EXPECT_EQ(f.GetAdvanceData(5), nullptr); // the sixth row is not stored
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(f.GetInheritData()[k], static_cast<uint32_t>(k + 1));
}

TEST(FormulaItemTablesTest, RowsKeepTheirColumnsWhereFileAndRecordOrderDiffer)
{
    CAssetRoot root;
    // Neighbouring material ids and counts differ, so a read shifted by one column would show up
    // in the checks.
    root.Write(DIR + "strengthen.txt",
        TableText({ Columns(17), "1\t1.5\t1000\t10\t101\t1\t102\t2\t103\t3\t104\t4\t105\t1\t7\t8\t9500" }));
    root.Write(DIR + "strengthen_cloak.txt",
        TableText({ Columns(18),
            "2\tCloak\tWarm\tcloak.png\t10\t20\t5\t12\t0\t100\t10\t0\t0\t106\t3\t2000\t0\tnote" }));
    root.Write(DIR + "petfoster.txt", TableText({ Columns(7), "2\t-3\t5\t1\t-200\t10000\t20" }));
    root.Write(DIR + "openhole.txt", TableText({ Columns(3), "0\t5000\t65643" }));
    root.Write(DIR + "artifactdevour.txt", TableText({ Columns(3), "3\t100\t500", "12\t200\t600" }));
    CFormula f;
    f.Init();

    const SStrengthenData* s = f.GetStrengthenDataByLevel(1);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->MainAttrFactor, 1.5f);
    EXPECT_EQ(s->Money, 1000u);
    EXPECT_EQ(s->MaterialID[3], 104);
    EXPECT_EQ(s->MaterialCount[3], 4);
    EXPECT_EQ(s->ProtectionID, 105);
    EXPECT_EQ(s->SuccessChance, 9500);
    EXPECT_EQ(f.GetStrengthenDataByLevel(0), nullptr);

    const SCloakStrengthenData* c = f.GetCloakStrengthenData(1); // by position, not by its level cell
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Level, 2);
    EXPECT_EQ(c->Picture, "cloak.png");
    EXPECT_EQ(c->AttrA, 10);
    EXPECT_EQ(c->AttrValue, 20u);
    EXPECT_EQ(c->PrimaryValue, 5u);
    EXPECT_EQ(c->AttrB, 12);
    EXPECT_EQ(c->ExpToLevel, 100u);
    EXPECT_EQ(c->MaterialID, 106);
    EXPECT_EQ(c->Money, 2000u);
    EXPECT_EQ(c->Unused4, "note");

    const SPetFosterData* p = f.GetPetFosterData(0);
    ASSERT_NE(p, nullptr);
    // The change and the extra chance can be negative, so these cells are read as signed.
    EXPECT_EQ(p->MinChange, -3);
    EXPECT_EQ(p->ExtraChance, -200);
    EXPECT_EQ(p->Diamonds, 20u);
    EXPECT_EQ(f.GetPetFosterData(1), nullptr);

    EXPECT_EQ(f.GetOpenHoleDataByIndex(0)->MaterialID, 107); // low 16 bits of 65643
    EXPECT_EQ(f.GetOpenHoleDataByIndex(1), nullptr);
    EXPECT_EQ(f.GetArtifactDevourDataByLV(1)->Level, '3'); // the character code, 51
    // The cell holds 12, but only its first character is kept, giving code 49. Levels 10 to 19
    // would all look the same here, so rows are told apart by position.
    EXPECT_EQ(f.GetArtifactDevourDataByLV(2)->Level, '1');
    EXPECT_EQ(f.GetArtifactDevourDataByLV(2)->Money, 600u);
}

TEST(FormulaItemTablesTest, LevelZeroMatchesNoRowEvenInALongTable)
{
    CAssetRoot root;
    // The table needs more than 256 rows for the test to mean anything: 0 - 1 in 8 bits is 255,
    // the index of row 256, which a shorter table would not have. Money repeats the level, so the
    // value shows which row came back.
    std::string text = Columns(17) + "\n";
    for (int level = 1; level <= 300; ++level)
        text += std::to_string(level) + "\t1\t" + std::to_string(level)
            + "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";
    root.Write(DIR + "strengthen.txt", text);
    CFormula f;
    f.Init();
    EXPECT_EQ(f.GetStrengthenDataByLevel(0), nullptr); // not row 256 through an 8-bit level - 1
    ASSERT_NE(f.GetStrengthenDataByLevel(255), nullptr);
    EXPECT_EQ(f.GetStrengthenDataByLevel(255)->Money, 255u);
}

} // namespace
