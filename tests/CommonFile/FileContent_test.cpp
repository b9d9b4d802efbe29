/*
 * Writes small files under a CAssetRoot and checks both the count GetFileContent returns and the
 * buffer it fills. Text mode drops a leading byte order mark if more bytes follow, and adds a
 * closing NUL that the count leaves out. Byte mode keeps the content as it is.
 */
#include "CommonFile/FileContent.h"
#include "support/AssetRoot.h"

#include <gtest/gtest.h>

namespace {

TEST(FileContentTest, ByteOrderMarkAndNulByMode)
{
    struct Case
    {
        const char* what;
        // The cases write the mark as a literal of its own, because a and b are hex digits and
        // would be read as part of the \xBF escape.
        std::string bytes;
        bool text;
        std::string expected; // what out must hold, NUL included
        int result;
    } cases[] = {
        { "mark then text",
            "\xEF\xBB\xBF"
            "ab",
            true, std::string("ab\0", 3), 2 },
        { "mark then one byte",
            "\xEF\xBB\xBF"
            "a",
            true, std::string("a\0", 2), 1 },
        { "only the mark is kept", "\xEF\xBB\xBF", true, std::string("\xEF\xBB\xBF\0", 4), 3 },
        { "no mark", "x\r\ny", true, std::string("x\r\ny\0", 5), 4 },
        { "empty text file", "", true, std::string("\0", 1), 0 },
        { "bytes keep the mark, no NUL",
            "\xEF\xBB\xBF"
            "ab",
            false,
            "\xEF\xBB\xBF"
            "ab",
            5 },
        { "bytes with a NUL inside", std::string("a\0b", 3), false, std::string("a\0b", 3), 3 },
    };
    CAssetRoot root;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root.Write("f.bin", c.bytes);
        // Starts filled, so old content left behind would show.
        std::vector<char> out { 'o', 'l', 'd' };
        EXPECT_EQ(GetFileContent(out, "f.bin", c.text), c.result);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.expected);
    }
}

TEST(FileContentTest, MissingFileReadsAsEmptyAndIsLogged)
{
    CAssetRoot root;
    std::vector<char> out { 'o', 'l', 'd' };
    EXPECT_EQ(GetFileContent(out, "config/none.txt", true), 0);
    EXPECT_EQ(out, std::vector<char>(1, '\0'));
    EXPECT_TRUE(CAssetRoot::LogMentions("config/none.txt"));

    out = { 'o' };
    EXPECT_EQ(GetFileContent(out, "config/none.txt", false), 0);
    EXPECT_TRUE(out.empty());

    // A null name gives the same result as a missing file.
    EXPECT_EQ(GetFileContent(out, nullptr, true), 0);
    EXPECT_EQ(out, std::vector<char>(1, '\0'));
}

} // namespace
