/*
 * Checks how CFileUtils finds, lists and reads files over an ordered list of root folders, and how
 * it handles the writable folder. Each test writes real files into temporary folders and asks the
 * shared instance for them by relative name. As that instance keeps its roots and writable path
 * between tests, the fixture saves both before changing them and restores them afterwards.
 */
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "support/AssetRoot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Every test gets two asset roots of its own and puts the shared singleton back.
class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedRoots = CFileUtils::Inst().GetSearchRoots();
        m_SavedWritable = CFileUtils::Inst().GetWritablePath();
        CFileUtils::Inst().SetSearchRoots({ m_First.Path(), m_Second.Path() });
        CLogger::Inst().Clear();
    }
    void TearDown() override
    {
        // This happens before the members are destroyed, so the shared instance no longer names
        // the two temporary folders when their objects go.
        CFileUtils::Inst().SetSearchRoots(m_SavedRoots);
        CFileUtils::Inst().SetWritablePath(m_SavedWritable);
    }

    CTempDir m_First;
    CTempDir m_Second;
    std::vector<std::string> m_SavedRoots;
    std::string m_SavedWritable;
};

TEST_F(FileUtilsTest, FirstRootHoldingTheFileWins)
{
    m_Second.Write("config/a.txt", "second");
    EXPECT_EQ(CFileUtils::Inst().FullPathForFile("config/a.txt"), m_Second.Path() + "config/a.txt");

    // The same name was just found in the second root. Writing it into the first must change the
    // answer at once, so an earlier lookup may not decide a later one.
    m_First.Write("config/a.txt", "first");
    std::string text;
    ASSERT_TRUE(CFileUtils::Inst().ReadText("config/a.txt", text));
    EXPECT_EQ(text, "first");
}

TEST_F(FileUtilsTest, ListedFilesAreEveryRootsOnceSortedByTheirNames)
{
    m_First.Write("b.csb", "");
    m_First.Write("ui/a.csb", "");
    m_First.Write("ui/a.csb.txt", "");
    m_Second.Write("b.csb", "");
    m_Second.Write("c/d/e.csb", "");
    // "b.csb" is in both roots but listed once, and names from the two roots are merged in one
    // order.
    EXPECT_EQ(CFileUtils::Inst().ListFiles(),
        (std::vector<std::string> { "b.csb", "c/d/e.csb", "ui/a.csb", "ui/a.csb.txt" }));
    // A root that does not exist gives an empty list.
    CFileUtils::Inst().SetSearchRoots({ m_First.Path() + "none" });
    EXPECT_TRUE(CFileUtils::Inst().ListFiles().empty());
}

TEST_F(FileUtilsTest, RootsGetATrailingSlashAndCanBeAddedAtEitherEnd)
{
    CTempDir extra;
    // Cuts off the final slash, which AddSearchRoot has to put back: the front root is compared
    // with the full Path() below.
    std::string bare = extra.Path().substr(0, extra.Path().size() - 1);
    CFileUtils::Inst().AddSearchRoot(bare, true);
    CFileUtils::Inst().AddSearchRoot("late", false);
    std::vector<std::string> roots = CFileUtils::Inst().GetSearchRoots();
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots.front(), extra.Path());
    EXPECT_EQ(roots.back(), "late/");

    extra.Write("x.bin", "front");
    m_First.Write("x.bin", "first");
    std::string text;
    ASSERT_TRUE(CFileUtils::Inst().ReadText("x.bin", text));
    EXPECT_EQ(text, "front");
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsGiven)
{
    CTempDir elsewhere;
    std::string path = elsewhere.Write("abs.txt", "abc");
    EXPECT_EQ(CFileUtils::Inst().FullPathForFile(path), path);
    EXPECT_TRUE(CFileUtils::Inst().IsFileExist(path));
    EXPECT_FALSE(CFileUtils::Inst().IsFileExist(elsewhere.Path() + "none.txt"));
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersReadAsFailureAndAreLogged)
{
    // The folder exists on disk, yet it must be treated like a missing file.
    std::filesystem::create_directories(m_First.Path() + "folder");
    struct Case
    {
        const char* name;
    } cases[] = { { "missing.txt" }, { "folder" }, { "" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start with old content, so the checks below show that a failed read empties
        // them.
        std::vector<unsigned char> bytes { 1, 2, 3 };
        std::string text = "stale";
        EXPECT_FALSE(CFileUtils::Inst().IsFileExist(c.name));
        EXPECT_EQ(CFileUtils::Inst().FullPathForFile(c.name), "");
        EXPECT_FALSE(CFileUtils::Inst().ReadBytes(c.name, bytes));
        EXPECT_FALSE(CFileUtils::Inst().ReadText(c.name, text));
        EXPECT_TRUE(bytes.empty());
        EXPECT_TRUE(text.empty());
    }
    EXPECT_TRUE(CAssetRoot::LogMentions("missing.txt"));
}

TEST_F(FileUtilsTest, BytesComeBackExactlyIncludingNulAndLargeFiles)
{
    // The length is given because the text holds a NUL, at which the constructor would otherwise
    // stop after "a". The line ending and the three bytes of a UTF-8 byte order mark must also
    // come back unchanged.
    std::string content("a\0b\r\n\xEF\xBB\xBF", 8);
    // Larger than one read piece, so the pieces must join up in order.
    for (int i = 0; i < 50000; ++i)
        content += static_cast<char>(i * 7);
    m_First.Write("data.bin", content);

    std::vector<unsigned char> bytes;
    ASSERT_TRUE(CFileUtils::Inst().ReadBytes("data.bin", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
    std::string text;
    ASSERT_TRUE(CFileUtils::Inst().ReadText("data.bin", text));
    EXPECT_EQ(text, content);
}

TEST_F(FileUtilsTest, EmptyFileExistsAndReadsEmpty)
{
    m_First.Write("empty.txt", "");
    // An empty file differs from a missing one: the read succeeds, but the old text must still be
    // cleared.
    std::string text = "stale";
    EXPECT_TRUE(CFileUtils::Inst().IsFileExist("empty.txt"));
    EXPECT_TRUE(CFileUtils::Inst().ReadText("empty.txt", text));
    EXPECT_EQ(text, "");
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndExists)
{
    CTempDir base;
    // The test does not create "store" itself, so the folder has to come from the calls on
    // CFileUtils, as does the final slash.
    CFileUtils::Inst().SetWritablePath(base.Path() + "store");
    std::string path = CFileUtils::Inst().GetWritablePath();
    EXPECT_EQ(path, base.Path() + "store/");
    EXPECT_TRUE(std::filesystem::is_directory(path));

    CFileUtils::Inst().SetWritablePath("");
    std::string fallback = CFileUtils::Inst().GetWritablePath();
    ASSERT_FALSE(fallback.empty());
    EXPECT_EQ(fallback.back(), '/');
}

} // namespace
