#include "CommonFile/Convert.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ConvertTest, ValuesToText)
{
    const int negative = -12;
    unsigned short small = 65535;
    unsigned long long big = std::numeric_limits<unsigned long long>::max();
    unsigned int u = 4000000000u;
    const std::string text = "a b";
    EXPECT_EQ(Convert::ToString(negative), "-12");
    EXPECT_EQ(Convert::ToString(small), "65535");
    EXPECT_EQ(Convert::ToString(big), "18446744073709551615");
    EXPECT_EQ(Convert::ToString(u), "4000000000");
    EXPECT_EQ(Convert::ToString(text), "a b");
}

TEST(ConvertTest, TextToValues)
{
    struct Case
    {
        std::string in;
        int asInt;
    } cases[] = {
        { "-12", -12 },
        { "x1", 0 },
        { "  7", 7 },
        { "", 0 },
        { "   ", 0 },
        { "12abc", 12 },
        { "+3", 3 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Convert::StringTo<int>(c.in), c.asInt) << "[" << c.in << "]";
    EXPECT_EQ(Convert::StringTo<unsigned int>("4000000000"), 4000000000u);
    EXPECT_EQ(Convert::StringTo<unsigned short>("65535"), 65535);
    EXPECT_EQ(Convert::StringTo<unsigned long long>("18446744073709551615"),
        std::numeric_limits<unsigned long long>::max());
}

TEST(ConvertTest, ProcessLocaleDoesNotGroupOrCommaNumbers)
{
    CCommaLocale comma;
    const int million = 1234567;
    EXPECT_EQ(Convert::ToString(million), "1234567");
    EXPECT_EQ(Convert::StringTo<int>("1.234"), 1);
    EXPECT_EQ(Convert::StringTo<unsigned long long>("1.000"), 1u);
}

} // namespace
