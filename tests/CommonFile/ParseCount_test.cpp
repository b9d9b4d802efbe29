// A count typed by a player: what is a count at all, and the range it must lie in.
#include "CommonFile/ParseCount.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(ParseCountTest, OnlyDigitsWithoutALeadingZeroAreACount)
{
    // IsCount judges the form alone: the long row of nines fits no integer type and still passes.
    // Size is ParseCount's concern.
    for (const char* text : { "1", "9", "10", "100", "2147483648", "99999999999999999999999" })
        EXPECT_TRUE(IsCount(text)) << text;
    // The text with a zero byte inside needs its explicit length of 3, or it would end after the
    // "1". Its literal is split because "\02" would be read as a single octal escape.
    const std::string others[] = { "", "0", "01", "-1", "+1", " 1", "1 ", "1.5", "1e3", "x", "12a",
        std::string("1\0"
                    "2",
            3),
        "1\xb2" };
    for (const std::string& text : others)
        EXPECT_FALSE(IsCount(text)) << text;
}

TEST(ParseCountTest, ACountOutsideItsRangeOrTooLongToHoldIsNone)
{
    // Both bounds are inclusive. The 20-digit pair straddles the largest 64-bit value, 2^64 - 1.
    // The row of nines would wrap to a number inside its range, so overflow must be detected, not
    // just compared with Max.
    struct Case
    {
        const char* Text;
        unsigned long long Min;
        unsigned long long Max;
        std::optional<unsigned long long> Value;
    } cases[] = {
        { "1", 1, 100, 1 },
        { "100", 1, 100, 100 },
        { "101", 1, 100, std::nullopt },
        { "5", 6, 100, std::nullopt },
        { "0", 0, 100, std::nullopt }, // "0" is no count even where 0 is allowed
        { "999999", 1, 999999, 999999 },
        { "1000000", 1, 999999, std::nullopt },
        { "18446744073709551615", 1, std::numeric_limits<unsigned long long>::max(),
            std::numeric_limits<unsigned long long>::max() },
        { "18446744073709551616", 1, std::numeric_limits<unsigned long long>::max(), std::nullopt },
        { "99999999999999999999999", 1, std::numeric_limits<unsigned long long>::max(), std::nullopt },
        { "abc", 0, 100, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCount(c.Text, c.Min, c.Max), c.Value) << c.Text;
}

} // namespace
