#include "CommonFile/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SCase
{
    const char* text;
    size_t budget;
    size_t expected;
};

TEST(Utf8, PrefixNeverSplitsACharacter)
{
    // "\xc3\xa9" is two bytes, "\xe4\xb8\xad" three, "\xf0\x9f\x98\x80" four.
    const SCase cases[] = {
        { "abc", 5, 3 },
        { "abc", 3, 3 },
        { "abc", 2, 2 },
        { "ab\xc3\xa9", 3, 2 },
        { "ab\xc3\xa9", 4, 4 },
        { "a\xe4\xb8\xad", 2, 1 },
        { "a\xe4\xb8\xad", 3, 1 },
        { "a\xe4\xb8\xad"
          "b",
            4, 4 },
        { "\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 7, 4 },
        // A budget that ends exactly where a character ends keeps that character.
        { "\xc3\xa9\xe4\xb8\xad", 2, 2 },
        { "\xe4\xb8\xad\xe6\x96\x87", 3, 3 },
        { "\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 4, 4 },
        { "\xc3\xa9\x80", 2, 2 }, // the stray byte after it is what goes
        { "\xc3\xa9", 1, 0 },
        { "", 0, 0 },
        // Not UTF-8: a stray continuation run or a lone lead byte is cut as bytes.
        { "a\x80\x80\x80", 2, 2 },
        { "a\xff"
          "bc",
            2, 2 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.budget));
        EXPECT_EQ(Utf8PrefixLength(c.text, c.budget), c.expected);
    }
}

} // namespace
