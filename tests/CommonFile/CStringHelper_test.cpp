/*
 * Table-driven checks of the CStringHelper functions for trimming, splitting, replacing and
 * cutting UTF-8 text. Each row pairs an input with its exact result, and the rows concentrate on
 * empty, repeated and boundary input.
 */
#include "CommonFile/CStringHelper.h"

#include <gtest/gtest.h>

namespace {

// Tabs and line breaks stay, and a string of nothing but spaces comes back unchanged, not empty.
TEST(StringHelperTest, TrimDropsOnlySpaces)
{
    struct Case
    {
        std::string in, out;
    } cases[] = {
        { "  ab ", "ab" },
        { "   ", "   " },
        { "", "" },
        { "\tab\n", "\tab\n" },
        { " a b ", "a b" },
        { "x", "x" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStringHelper::Trim(c.in), c.out) << "[" << c.in << "]";
}

TEST(StringHelperTest, SplitDropsEmptyPiecesAndAppends)
{
    struct Case
    {
        std::string text, sep;
        std::vector<std::string> pieces;
    } cases[] = {
        { "a,b,,c", ",", { "a", "b", "c" } },
        { ",,a", ",", { "a" } },
        { "a,", ",", { "a" } },
        { "", ",", {} },
        { ",,,", ",", {} },
        { "abc", ",", { "abc" } },
        // The whole separator splits; its characters are skipped as a set only at the start.
        { "a;b;;c;d", ";;", { "a;b", "c;d" } },
        { ";;;a;;b", ";;", { "a", "b" } },
        { "x;a;;b", ";;", { "x;a", "b" } },
        { "1 2  3", " ", { "1", "2", "3" } },
        // An empty separator must not loop forever.
        { "abc", "", { "abc" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.text + "] by [" + c.sep + "]");
        // The entry already in the vector shows that Split adds to its output without clearing it.
        std::vector<std::string> out { "kept" };
        CStringHelper::Split(c.text, out, c.sep);
        std::vector<std::string> expected { "kept" };
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected);
    }
}

// Replaced text is not scanned again, so "aa" with "a" turned into "aa" ends as "aaaa" and the
// loop terminates. In "aaa" the first two letters match and the last is left over, giving "ba". An
// empty search string changes nothing.
TEST(StringHelperTest, ReplaceLeftToRightWithoutOverlap)
{
    struct Case
    {
        std::string text, from, to, out;
    } cases[] = {
        { "aXYbXY", "XY", "-", "a-b-" },
        { "aaa", "aa", "b", "ba" },
        { "abc", "", "x", "abc" },
        { "abc", "d", "x", "abc" },
        { "aa", "a", "aa", "aaaa" },
        { "", "a", "b", "" },
        { "XYXY", "XY", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStringHelper::Replace(c.text, c.from, c.to), c.out) << c.text << " " << c.from;
}

// The limit counts bytes, not characters: 5 bytes of two three-byte characters leave only the
// first, and 3 bytes of a four-byte character leave nothing.
TEST(StringHelper, CutUtf8KeepsWholeCharactersOnly)
{
    const struct
    {
        std::string text;
        size_t max;
        std::string out;
    } cases[] = {
        { "abcdef", 4, "abcd" },
        { "abc", 22, "abc" },
        { "ab\xC3\xA9", 3, "ab" }, // the two-byte character does not fit whole
        { "ab\xC3\xA9", 4, "ab\xC3\xA9" },
        { "\xE4\xB8\xAD\xE6\x96\x87", 5, "\xE4\xB8\xAD" },
        // Cut exactly where a character ends: that character stays.
        { "\xE4\xB8\xAD\xE6\x96\x87", 3, "\xE4\xB8\xAD" },
        { "\xC3\xA9\xC3\xA9", 2, "\xC3\xA9" },
        { "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 4, "\xF0\x9F\x98\x80" },
        { "\xC3\xA9\x80", 2, "\xC3\xA9" }, // a stray byte after it takes nothing with it
        { "\xF0\x9F\x98\x80x", 3, "" },
        { "", 0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStringHelper::CutUtf8(c.text, c.max), c.out) << c.max;
}

} // namespace
