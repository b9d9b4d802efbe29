/*
 * Checks text conversion both ways: values go through Convert::ToString and strings through
 * Convert::StringTo, each against a literal expected result. In the large table one row is one
 * input and each column is one target type, so a row shows how the same text reads differently by
 * type. Text that holds no number is expected to read as 0 rather than to raise an error. The last
 * test repeats a few conversions while a CCommaLocale object is alive and expects plain digits and
 * a decimal point all the same.
 */
#include "CommonFile/Convert.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The large values sit at or near the top of their types: 4000000000 is above INT_MAX, so a
// conversion that went through a signed int would print a negative number.
TEST(ConvertTest, ValuesToText)
{
    // The arguments are named variables, some const and some not, so ToString has to accept both
    // kinds.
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
    // The brackets in the failure message make an empty or blank input visible.
    for (const auto& c : cases)
        EXPECT_EQ(Convert::StringTo<int>(c.in), c.asInt) << "[" << c.in << "]";
    EXPECT_EQ(Convert::StringTo<unsigned int>("4000000000"), 4000000000u);
    EXPECT_EQ(Convert::StringTo<unsigned short>("65535"), 65535);
    EXPECT_EQ(Convert::StringTo<unsigned long long>("18446744073709551615"),
        std::numeric_limits<unsigned long long>::max());
}

TEST(ConvertTest, TextToEveryCellType)
{
    // What the tables and XML files may hold, read as each type the loaders ask for:
    // white space first, signs, trailing junk, nothing, values out of range, floats.
    // Integers stop at the first character that cannot continue a decimal; a
    // negative text read as unsigned wraps; int and short saturate at their range;
    // unsigned types saturate at their maximum when the digits exceed it. A float
    // text cut short after its exponent mark reads 0; beyond the float range it
    // saturates at the largest float, below it goes to zero. unsigned char is the
    // first character that is not white space.
    struct Case
    {
        const char* in;
        int asInt;
        // Saturates at its own range instead of dropping high bits: "65535" gives 32767, where
        // cutting the int to 16 bits would give -1.
        short asShort;
        // A minus sign wraps modulo 65536 as long as the digits fit: "-12" gives 65536 - 12 =
        // 65524 and "-65535" gives 1. Digits that do not fit saturate and the sign is then
        // ignored, so "-65536" gives 65535 and not 0.
        unsigned short asUShort;
        // Follows the same rule at 32 bits: "-4294967295" still fits and wraps to 1, while
        // "-9223372036854775808" does not fit and gives 4294967295.
        unsigned int asUInt;
        // The widest type, so it still wraps where the narrower ones have saturated:
        // "-18446744073709551615" gives 1. One digit string further out,
        // "-99999999999999999999999", gives ULLONG_MAX.
        unsigned long long asULL;
        // Only decimal notation counts: "inf", "nan" and the hexadecimal "0x1p3" all give 0. An
        // exponent needs at least one digit, so "1E-2x" reads as 0.01 while "1e+" gives 0,
        // although the integer columns read 1 from both.
        float asFloat;
        // Holds the character code as an int, so it is compared and printed as a number. "7" gives
        // 55, the code of the digit and not its value, "-12" gives 45 for the minus sign, and
        // blank text gives 0.
        int asUChar;
    } cases[] = {
        { "", 0, 0, 0u, 0u, 0u, 0.0f, 0 },
        { "   ", 0, 0, 0u, 0u, 0u, 0.0f, 0 },
        { "7", 7, 7, 7u, 7u, 7u, 7.0f, 55 },
        { "  7", 7, 7, 7u, 7u, 7u, 7.0f, 55 },
        { "\v\f\r\n\t 7", 7, 7, 7u, 7u, 7u, 7.0f, 55 },
        { "-12", -12, -12, 65524u, 4294967284u, 18446744073709551604u, -12.0f, 45 },
        { "+3", 3, 3, 3u, 3u, 3u, 3.0f, 43 },
        { "x1", 0, 0, 0u, 0u, 0u, 0.0f, 120 },
        { "12abc", 12, 12, 12u, 12u, 12u, 12.0f, 49 },
        { "1.5", 1, 1, 1u, 1u, 1u, 1.5f, 49 },
        { "-1", -1, -1, 65535u, 4294967295u, ULLONG_MAX, -1.0f, 45 },
        { "-0", 0, 0, 0u, 0u, 0u, -0.0f, 45 },
        { "+-1", 0, 0, 0u, 0u, 0u, 0.0f, 43 },
        { "--1", 0, 0, 0u, 0u, 0u, 0.0f, 45 },
        { "- 1", 0, 0, 0u, 0u, 0u, 0.0f, 45 },
        { "0x10", 0, 0, 0u, 0u, 0u, 0.0f, 48 },
        { "007", 7, 7, 7u, 7u, 7u, 7.0f, 48 },
        { "65535", 65535, 32767, 65535u, 65535u, 65535u, 65535.0f, 54 },
        { "65536", 65536, 32767, 65535u, 65536u, 65536u, 65536.0f, 54 },
        { "-65535", -65535, -32768, 1u, 4294901761u, 18446744073709486081u, -65535.0f, 45 },
        { "-65536", -65536, -32768, 65535u, 4294901760u, 18446744073709486080u, -65536.0f, 45 },
        { "70000", 70000, 32767, 65535u, 70000u, 70000u, 70000.0f, 55 },
        { "-70000", -70000, -32768, 65535u, 4294897296u, 18446744073709481616u, -70000.0f, 45 },
        { "32767", 32767, 32767, 32767u, 32767u, 32767u, 32767.0f, 51 },
        { "32768", 32768, 32767, 32768u, 32768u, 32768u, 32768.0f, 51 },
        { "-32768", -32768, -32768, 32768u, 4294934528u, 18446744073709518848u, -32768.0f, 45 },
        { "-32769", -32769, -32768, 32767u, 4294934527u, 18446744073709518847u, -32769.0f, 45 },
        { "2147483647", INT_MAX, 32767, 65535u, 2147483647u, 2147483647u, 2.14748365e+09f, 50 },
        { "2147483648", INT_MAX, 32767, 65535u, 2147483648u, 2147483648u, 2.14748365e+09f, 50 },
        { "-2147483648", INT_MIN, -32768, 65535u, 2147483648u, 18446744071562067968u, -2.14748365e+09f, 45 },
        { "-2147483649", INT_MIN, -32768, 65535u, 2147483647u, 18446744071562067967u, -2.14748365e+09f, 45 },
        { "4294967295", INT_MAX, 32767, 65535u, 4294967295u, 4294967295u, 4.2949673e+09f, 52 },
        { "4294967296", INT_MAX, 32767, 65535u, 4294967295u, 4294967296u, 4.2949673e+09f, 52 },
        { "-4294967295", INT_MIN, -32768, 65535u, 1u, 18446744069414584321u, -4.2949673e+09f, 45 },
        { "9223372036854775807", INT_MAX, 32767, 65535u, 4294967295u, 9223372036854775807u, 9.22337204e+18f, 57 },
        { "9223372036854775808", INT_MAX, 32767, 65535u, 4294967295u, 9223372036854775808u, 9.22337204e+18f, 57 },
        { "-9223372036854775808", INT_MIN, -32768, 65535u, 4294967295u, 9223372036854775808u, -9.22337204e+18f, 45 },
        { "-9223372036854775809", INT_MIN, -32768, 65535u, 4294967295u, 9223372036854775807u, -9.22337204e+18f, 45 },
        { "18446744073709551615", INT_MAX, 32767, 65535u, 4294967295u, ULLONG_MAX, 1.84467441e+19f, 49 },
        { "18446744073709551616", INT_MAX, 32767, 65535u, 4294967295u, ULLONG_MAX, 1.84467441e+19f, 49 },
        { "-18446744073709551615", INT_MIN, -32768, 65535u, 4294967295u, 1u, -1.84467441e+19f, 45 },
        { "99999999999999999999999", INT_MAX, 32767, 65535u, 4294967295u, ULLONG_MAX, 9.99999978e+22f, 57 },
        { "-99999999999999999999999", INT_MIN, -32768, 65535u, 4294967295u, ULLONG_MAX, -9.99999978e+22f, 45 },
        { ".5", 0, 0, 0u, 0u, 0u, 0.5f, 46 },
        { "5.", 5, 5, 5u, 5u, 5u, 5.0f, 53 },
        { ".", 0, 0, 0u, 0u, 0u, 0.0f, 46 },
        { "-.5", 0, 0, 0u, 0u, 0u, -0.5f, 45 },
        { "+.5", 0, 0, 0u, 0u, 0u, 0.5f, 43 },
        { "1e3", 1, 1, 1u, 1u, 1u, 1000.0f, 49 },
        { "1e", 1, 1, 1u, 1u, 1u, 0.0f, 49 },
        { "1e+", 1, 1, 1u, 1u, 1u, 0.0f, 49 },
        { "1E-2x", 1, 1, 1u, 1u, 1u, 0.00999999978f, 49 },
        { "1.5e3.2", 1, 1, 1u, 1u, 1u, 1500.0f, 49 },
        { "2.5f", 2, 2, 2u, 2u, 2u, 2.5f, 50 },
        { "1,5", 1, 1, 1u, 1u, 1u, 1.0f, 49 },
        { "0x1p3", 0, 0, 0u, 0u, 0u, 0.0f, 48 },
        { "inf", 0, 0, 0u, 0u, 0u, 0.0f, 105 },
        { "nan", 0, 0, 0u, 0u, 0u, 0.0f, 110 },
        { "-inf", 0, 0, 0u, 0u, 0u, 0.0f, 45 },
        { "3.4028234e38", 3, 3, 3u, 3u, 3u, 3.40282347e+38f, 51 },
        { "3.4028236e38", 3, 3, 3u, 3u, 3u, 3.40282347e+38f, 51 },
        { "1e39", 1, 1, 1u, 1u, 1u, 3.40282347e+38f, 49 },
        { "-1e39", -1, -1, 65535u, 4294967295u, ULLONG_MAX, -3.40282347e+38f, 45 },
        { "1e-39", 1, 1, 1u, 1u, 1u, 1.00000022e-39f, 49 },
        { "1e-46", 1, 1, 1u, 1u, 1u, 0.0f, 49 },
        { "-1e-50", -1, -1, 65535u, 4294967295u, ULLONG_MAX, -0.0f, 45 },
        { "1e400", 1, 1, 1u, 1u, 1u, 3.40282347e+38f, 49 },
        { "00.25", 0, 0, 0u, 0u, 0u, 0.25f, 48 },
        { "0000000000000000000000001", 1, 1, 1u, 1u, 1u, 1.0f, 48 },
    };
    for (const auto& c : cases) {
        // Names the input in each failure below, since all rows share the same check lines.
        SCOPED_TRACE(std::string("[") + c.in + "]");
        EXPECT_EQ(Convert::StringTo<int>(c.in), c.asInt);
        EXPECT_EQ(Convert::StringTo<short>(c.in), c.asShort);
        EXPECT_EQ(Convert::StringTo<unsigned short>(c.in), c.asUShort);
        EXPECT_EQ(Convert::StringTo<unsigned int>(c.in), c.asUInt);
        EXPECT_EQ(Convert::StringTo<unsigned long long>(c.in), c.asULL);
        const float f = Convert::StringTo<float>(c.in);
        // The comparison is exact, so each expected literal must round to the very float that the
        // conversion yields: 2.14748365e+09f rounds to 2147483648.
        EXPECT_EQ(f, c.asFloat);
        // Minus zero compares equal to zero, so the sign needs its own check: "-0" and "-1e-50"
        // must keep the minus, while "-inf", which is not read as a number, must give plus zero.
        EXPECT_EQ(std::signbit(f), std::signbit(c.asFloat));
        EXPECT_EQ(Convert::StringTo<unsigned char>(c.in), c.asUChar);
    }
}

TEST(ConvertTest, ProcessLocaleDoesNotGroupOrCommaNumbers)
{
    // Has to stay in scope to the end of the test, so that the conversions below all run during
    // its lifetime.
    CCommaLocale comma;
    const int million = 1234567;
    EXPECT_EQ(Convert::ToString(million), "1234567");
    // A reader that took the point for a digit group mark would give 1234 here. Reading has to
    // stop at the point and give 1.
    EXPECT_EQ(Convert::StringTo<int>("1.234"), 1);
    EXPECT_EQ(Convert::StringTo<unsigned long long>("1.000"), 1u);
    // The point stays the decimal mark for floats, and the comma in the next input ends the
    // number, which leaves 1.
    EXPECT_EQ(Convert::StringTo<float>("1.25"), 1.25f);
    EXPECT_EQ(Convert::StringTo<float>("1,25"), 1.0f);
}

} // namespace
