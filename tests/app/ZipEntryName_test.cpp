/*
 * Runs IsSafeZipEntryName over a table of names: relative paths pass, even with dots inside a
 * name, while empty, rooted, climbing, backslashed or double-slashed ones are refused.
 */
#include "app/ZipEntryName.h"

#include <gtest/gtest.h>

namespace {

TEST(ZipEntryNameTest, OnlyNamesThatStayInsideAreSafe)
{
    struct SCase
    {
        // Holds a std::string so the last case keeps all 7 characters; a C string would end at the
        // NUL, leaving "a".
        std::string Name;
        bool Safe;
    } cases[] = {
        { "a.txt", true },
        { "config/items/a.txt", true },
        { "config/", true },
        { "a..b", true },
        { "..a/b..", true },
        { "./a", true },
        { "", false },
        { "/", false },
        { "/etc/passwd", false },
        { "\\a", false },
        { "..", false },
        { "../a", false },
        { "a/..", false },
        { "a/../b", false },
        { "a/..\\b", false },
        { "..\\a", false },
        { "a//b", false },
        { "a/b//", false },
        { "a\\", false },
        { std::string("a\0/../b", 7), false },
    };
    // EXPECT lets later cases run after a mismatch; the quotes make an empty name visible.
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeZipEntryName(c.Name), c.Safe) << '"' << c.Name << '"';
}

} // namespace
