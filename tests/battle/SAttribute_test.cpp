#include "data/SAttribute.h"

#include <gtest/gtest.h>

namespace {

struct AttrCase
{
    int32_t base, percent, flat, percent2, offset;
    int32_t value, max;
};

TEST(AttributeTest, ValueAppliesBothPercentagesWithTruncatingDivision)
{
    const AttrCase cases[] = {
        { 1000, 500, 20, -1000, -50, 913, 963 }, // (1050 + 20) x 0.9 = 963
        { 7, 0, 0, 0, 0, 7, 7 },
        { 333, 3333, 0, 0, 0, 443, 443 }, // 333 x 13333 / 10000 = 443.9 -> 443
        { -333, 3333, 0, 0, 0, -443, -443 }, // toward zero, not down
        { 100, -10000, 5, 0, -1, 4, 5 }, // -100 % leaves only the flat part
        { 2000000000, 10000, 0, 0, 0, -294967296, -294967296 }, // 4e9 taken as 32 bits
        { 2000000000, 0, 0, 0, -2000000000, 0, 2000000000 },
        // Parts far out of range wrap like the server's 64-bit arithmetic
        // instead of being undefined.
        { INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN, 888120938, -1259362710 },
    };
    for (const AttrCase& c : cases) {
        SAttribute a(c.base);
        a.Percent = c.percent;
        a.Flat = c.flat;
        a.Percent2 = c.percent2;
        a.CurOffset = c.offset;
        EXPECT_EQ(a.GetMaxValue(), c.max) << c.base << " " << c.percent;
        EXPECT_EQ(a.GetValue(), c.value) << c.base << " " << c.percent;
    }
}

TEST(AttributeTest, ConstructionFromAnIntegerSetsOnlyTheBase)
{
    SAttribute a(42);
    EXPECT_EQ(a.Base, 42);
    EXPECT_EQ(a.Percent, 0);
    EXPECT_EQ(a.Flat, 0);
    EXPECT_EQ(a.Percent2, 0);
    EXPECT_EQ(a.CurOffset, 0);
    EXPECT_EQ(a.GetValue(), 42);
    EXPECT_EQ(SAttribute().GetValue(), 0);
}

} // namespace
