/*
 * Checks hit rate, critical rate and combat power against exact results, so a change in rounding
 * or in the order of operations fails here. The rate tests run on an asset root without files.
 * Combat power depends on the weights Init reads from config/works/zhanli.txt, so the file has to
 * be written first. Each table of weights gets its own CAssetRoot and CFormula, which keeps
 * weights from carrying over.
 */
#include "data/CFormula.h"

#include "data/TableText.h"
#include "support/AssetRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expected values come from the same single-precision steps worked out by hand
// (each operation rounded to float); they are compared bit for bit.

struct HitCase
{
    int accuracy, dodge;
    short attackerLevel, defenderLevel;
    float expected;
};

TEST(FormulaCombatTest, HitRateInSinglePrecision)
{
    CAssetRoot root;
    CFormula f;
    f.Init();
    // The cases fit (accuracy + 100 + 20 * level) / (dodge + 100 + 20 * level), held between 0.1
    // and 1, with 1 for a divisor of 0. In the last case 16777219 has no exact float and becomes
    // 16777220 before 100 is added.
    const HitCase cases[] = {
        { 0, 0, 1, 1, 1.f }, // 120 / 120
        { 0, 2000, 1, 1, 0.1f }, // 120 / 2120, raised to the floor
        { 0, 1000, 1, 1, 0.1071428582072258f }, // 120 / 1120
        { 5000, 0, 1, 1, 1.f }, // capped
        { 0, -120, 1, 1, 1.f }, // divisor 0
        { 0, -1000, 1, 1, 0.1f }, // negative divisor
        { 0, 0, -5, 1, 0.1f }, // 0 / 120
        { 16777219, 33554432, 0, 0, 0.5000016093254089f }, // 16777320 / 33554532, operands rounded to float
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(f.HitRate(c.accuracy, c.dodge, c.attackerLevel, c.defenderLevel), c.expected)
            << c.accuracy << " " << c.dodge << " " << c.attackerLevel << " " << c.defenderLevel;
    }
}

struct CriticalCase
{
    int critical, resistance;
    unsigned short level;
    int reduction;
    float expected;
};

TEST(FormulaCombatTest, CriticalRateInSinglePrecisionWithTheServersSignFlip)
{
    CAssetRoot root;
    CFormula f;
    f.Init();
    // With d = critical - resistance, the cases fit d / (0.8 * d + 800 + 10 * level) - reduction /
    // 10000, held between 0 and 0.5. The limits come after the reduction: for d = -3000 at level
    // 10, -3000 / -1500 = 2, and taking off 2 gives 0.
    const CriticalCase cases[] = {
        { 500, 500, 10, 0, 0.f }, // no difference
        { 1000, 0, 0, 0, 0.5f }, // 1000 / 1600, capped
        { 300, 100, 10, 1000, 0.0886792540550232f }, // 200 / 1060 - 0.1
        { 600, 100, 20, 500, 0.30714285373687744f }, // 500 / 1400 - 0.05
        { 0, 1000, 0, 0, 0.5f }, // divisor 0 gives 1, capped
        { 0, 1000, 0, 6000, 0.40000003576278687f }, // 1 - 0.6 in float
        // Past 1000 + 12.5 x level of excess resistance the divisor turns
        // negative and the chance jumps to the cap.
        { 0, 1124, 10, 0, 0.f }, { 0, 1126, 10, 0, 0.5f }, { 0, 3000, 10, 0, 0.5f },
        { 0, 3000, 10, 20000, 0.f }, // 2 - 2 after the flip
    };
    for (const CriticalCase& c : cases) {
        EXPECT_EQ(f.CriticalRate(c.critical, c.resistance, c.level, c.reduction), c.expected)
            << c.critical << " " << c.resistance << " " << c.level << " " << c.reduction;
    }
}

TEST(FormulaCombatTest, CriticalRateSurvivesAnOverflowingDifference)
{
    CAssetRoot root;
    CFormula f;
    f.Init();
    // INT32_MIN - 1 wraps to INT32_MAX as the server's subtraction does.
    const float x = f.CriticalRate(INT32_MIN, 1, 0, 0);
    // The wrapped difference gives about 1 / 0.8 = 1.25, which the cap brings to 0.5. Signed
    // overflow is undefined in C++, so the subtraction has to be made to wrap.
    EXPECT_EQ(x, 0.5f);
}

struct ZhanliCase
{
    const char* what;
    std::vector<std::string> weights; // "index\tweight" rows
    std::vector<std::pair<int, int32_t>> bases; // attribute, base value
    unsigned int expected;
};

TEST(FormulaCombatTest, CombatPowerTruncatesTheRunningTotalAtEveryStep)
{
    // The first row runs 200, 230, 260. In the second, 1.5 becomes 1 and 1 + 1.5 = 2.5 becomes 2,
    // where a single cut at the end would give 3. In the fourth, 5 - 20 is set to 0 before 7 is
    // added.
    const ZhanliCase cases[] = {
        { "weighted sum", { "4\t0.2", "6\t1", "8\t1.5" }, { { 4, 1000 }, { 6, 30 }, { 8, 20 } }, 260 },
        { "each step truncates", { "0\t0.5", "1\t0.5" }, { { 0, 3 }, { 1, 3 } }, 2 },
        { "the total is a float", { "0\t1", "1\t1" }, { { 0, 16777217 }, { 1, 1 } }, 16777216 },
        { "a negative step gives 0", { "0\t1", "1\t1", "2\t1" }, { { 0, 5 }, { 1, -20 }, { 2, 7 } }, 7 },
        { "indexes past 30 are ignored", { "31\t100", "65535\t100", "30\t2" }, { { 30, 4 } }, 8 },
        { "no weights", {}, { { 4, 1000 } }, 0 },
        { "saturates", { "4\t4000000000" }, { { 4, 2 } }, 4294967295u },
    };
    for (const ZhanliCase& c : cases) {
        CAssetRoot root;
        std::string text = "attr\tweight\n";
        for (const std::string& row : c.weights)
            text += row + "\n";
        root.Write("config/works/zhanli.txt", text);
        CFormula f;
        f.Init();
        SAttribute attrs[CHAR_ATTR_COUNT];
        for (const auto& b : c.bases)
            attrs[b.first] = SAttribute(b.second);
        EXPECT_EQ(f.CalcCharZhanli(attrs), c.expected) << c.what;
        EXPECT_EQ(f.CalcEquipZhanli(attrs), c.expected) << c.what;
    }
}

TEST(FormulaCombatTest, WeightRowsPastTheLastAttributeAreLogged)
{
    CAssetRoot root;
    root.Write("config/works/zhanli.txt", TableText({ "attr\tweight", "4\t0.2", "31\t1" }));
    CFormula f;
    f.Init();
    // Rows count from 0 after the header, so the line for attribute 31 is row 1.
    EXPECT_TRUE(CAssetRoot::LogMentions("config/works/zhanli.txt: row 1 names attribute 31"));
}

TEST(FormulaCombatTest, CombatPowerUsesEachAttributesFullValue)
{
    CAssetRoot root;
    root.Write("config/works/zhanli.txt", TableText({ "attr\tweight", "4\t0.2" }));
    CFormula f;
    f.Init();
    SAttribute attrs[CHAR_ATTR_COUNT];
    attrs[4] = SAttribute(1000);
    attrs[4].Percent = 5000; // 1500
    attrs[4].CurOffset = -500; // 1000 left
    // 1000 plus 50 % is 1500, less 500 is 1000, and times 0.2 makes 200.
    EXPECT_EQ(f.CalcCharZhanli(attrs), 200u);
}

} // namespace
