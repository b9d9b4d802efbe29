#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "engine/CSettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace {

// Each test writes under a writable folder of its own and leaves the store empty.
class SettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedWritable = CFileUtils::Inst().GetWritablePath();
        CFileUtils::Inst().SetWritablePath(m_Dir.Path());
        CSettingsStore::Inst().Reset();
    }
    void TearDown() override
    {
        CSettingsStore::Inst().Reset();
        CFileUtils::Inst().SetWritablePath(m_SavedWritable);
    }

    // Stands for a restart: the store forgets its values and reads the file that
    // another writable folder holds (a copy of what was flushed here).
    void ReloadFromCopy()
    {
        m_Copy.Write(CSettingsStore::FILE_NAME, ReadFile(m_Dir.Path() + CSettingsStore::FILE_NAME));
        CSettingsStore::Inst().Reset();
        CFileUtils::Inst().SetWritablePath(m_Copy.Path());
    }

    static std::string ReadFile(const std::string& path)
    {
        std::string text;
        EXPECT_TRUE(CFileUtils::Inst().ReadText(path, text)) << path;
        return text;
    }

    CTempDir m_Dir;
    CTempDir m_Copy;
    std::string m_SavedWritable;
};

TEST_F(SettingsStoreTest, MissingKeysAndMismatchedTypesGiveTheDefault)
{
    CSettingsStore& store = CSettingsStore::Inst();
    EXPECT_FALSE(store.HasKey("Voice"));
    EXPECT_TRUE(store.GetBool("Voice", true));
    EXPECT_EQ(store.GetInt("n", 7), 7);
    EXPECT_EQ(store.GetString("s", "def"), "def");

    store.SetString("word", "12abc");
    EXPECT_TRUE(store.HasKey("word"));
    EXPECT_EQ(store.GetInt("word", -1), -1);
    EXPECT_EQ(store.GetDouble("word", 2.5), 2.5);
    EXPECT_TRUE(store.GetBool("word", true));
    store.SetString("big", "99999999999");
    EXPECT_EQ(store.GetInt("big", 3), 3);
    // Numbers are stored as text, so they read back as strings too.
    store.SetInt("localVersion", 5);
    EXPECT_EQ(store.GetString("localVersion", ""), "5");
}

TEST_F(SettingsStoreTest, TypedValuesSurviveAFlushAndReload)
{
    CSettingsStore& store = CSettingsStore::Inst();
    store.SetBool("isExit", true);
    store.SetBool("Voice", false);
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetFloat("f", 0.1f);
    store.SetDouble("d", 1.0 / 3.0);
    store.SetString("GameVersion", "1.0.3");
    store.Flush();
    ReloadFromCopy();

    EXPECT_TRUE(store.GetBool("isExit", false));
    EXPECT_FALSE(store.GetBool("Voice", true));
    EXPECT_EQ(store.GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetFloat("f", 0.0f), 0.1f);
    EXPECT_EQ(store.GetDouble("d", 0.0), 1.0 / 3.0);
    EXPECT_EQ(store.GetString("GameVersion", ""), "1.0.3");
}

TEST_F(SettingsStoreTest, AwkwardTextsRoundTripWithoutForgingKeys)
{
    const std::string cases[] = {
        "",
        "a=b",
        "line\nforged=1",
        "ends with backslash\\",
        "\\n is not a break",
        "tab\tand\rreturn",
        std::string("nul\0inside", 10),
        "\xe5\x90\x8d\xe5\xad\x97",
    };
    CSettingsStore& store = CSettingsStore::Inst();
    for (size_t i = 0; i < std::size(cases); ++i) {
        store.SetString("value" + std::to_string(i), cases[i]);
        store.SetString(cases[i] + "#key", std::to_string(i));
    }
    store.Flush();
    ReloadFromCopy();

    EXPECT_FALSE(store.HasKey("forged"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(store.GetString("value" + std::to_string(i), "?"), cases[i]) << i;
        EXPECT_EQ(store.GetString(cases[i] + "#key", "?"), std::to_string(i)) << i;
    }
}

TEST_F(SettingsStoreTest, MalformedLinesAreSkippedAndTheRestIsKept)
{
    CLogger::Inst().Clear();
    m_Dir.Write(CSettingsStore::FILE_NAME, "good=1\nno separator\nbad\\q=2\ntrail=\\\n\nlast=x=y\n");

    CSettingsStore& store = CSettingsStore::Inst();
    EXPECT_EQ(store.GetString("good", ""), "1");
    EXPECT_EQ(store.GetString("last", ""), "x=y");
    EXPECT_FALSE(store.HasKey("no separator"));
    EXPECT_FALSE(store.HasKey("trail"));
    size_t reported = 0;
    for (const auto& line : CLogger::Inst().Lines())
        reported += line.find("malformed") != std::string::npos;
    EXPECT_EQ(reported, 3u);
}

TEST_F(SettingsStoreTest, ResetForgetsValuesAndDeletesTheFile)
{
    CSettingsStore::Inst().SetInt("n", 1);
    CSettingsStore::Inst().Flush();
    std::string file = m_Dir.Path() + CSettingsStore::FILE_NAME;
    ASSERT_TRUE(std::filesystem::exists(file));

    CSettingsStore::Inst().Reset();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(CSettingsStore::Inst().HasKey("n"));
}

} // namespace
