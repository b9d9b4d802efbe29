// Before the client starts: a wrong asset folder, a data folder that cannot be one and a
// damaged settings file each end the program with a message naming the path and what is
// wrong, instead of a splash that never ends.
#include "program/CStartupCheck.h"
#include "engine/CSettingsStore.h"
#include "support/ScopedSettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Calls CStartupCheck's checks directly, without starting the client. Each returns false for a
// refusal and puts the message in the string passed by reference, and nearly every message is
// compared whole, so a change of wording breaks these tests. The asset, script and data folder
// tests work on real files in a temporary folder, while the settings tests share the one
// CSettingsStore, for which each holds a CScopedSettingsStore. Refusals that rest on file
// permissions are tested only when not running as root.
TEST(StartupCheck, TheAssetFolderMustHoldTheFirstFilesTheClientReads)
{
    const std::string hint = " (--assets DIR names the folder of the client's assets)";
    CTempDir dir;
    std::string error;
    EXPECT_FALSE(CStartupCheck::CheckAssets(dir.Path() + "nowhere", error));
    EXPECT_EQ(error, "asset folder \"" + dir.Path() + "nowhere\": no such folder" + hint);
    const std::string file = dir.Write("file", "x");
    EXPECT_FALSE(CStartupCheck::CheckAssets(file, error));
    EXPECT_EQ(error, "asset folder \"" + file + "\": not a folder" + hint);
    // The folder exists but holds only the one-byte file written above, so the first two refusals
    // no longer apply and the missing dictionary is named.
    EXPECT_FALSE(CStartupCheck::CheckAssets(dir.Path(), error));
    EXPECT_EQ(error, "asset folder \"" + dir.Path() + "\" holds no config/dictionary.txt: not the client's assets" + hint);

    EXPECT_TRUE(CStartupCheck::CheckAssets(std::string(QV_SOURCE_DIR) + "/assets", error)) << error;
}

TEST(StartupCheck, AScriptThatCannotBeReadIsRefusedWithWhy)
{
    CTempDir dir;
    const struct
    {
        std::string Path;
        // The first reason is the system's text for a missing file. A folder needs a reason of its
        // own, because POSIX lets a folder be opened for reading without an error.
        const char* Why;
    } cases[] = {
        { dir.Path() + "none.actions", "No such file or directory" },
        { dir.Path(), "it is a folder" },
    };
    for (const auto& c : cases) {
        // Starts at a value that is not -1, so the check below proves that a refusal sets it.
        int fd = 7;
        std::string error;
        EXPECT_FALSE(CStartupCheck::OpenScript(c.Path, fd, error));
        EXPECT_EQ(fd, -1);
        EXPECT_EQ(error, "cannot read the script \"" + c.Path + "\": " + c.Why);
    }
    // Not allowed: only where the test does not run as root, whom nothing stops.
    const std::string locked = dir.Write("locked.actions", "quit\n");
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    int fd = -1;
    std::string error;
    if (::geteuid() != 0) {
        EXPECT_FALSE(CStartupCheck::OpenScript(locked, fd, error));
        EXPECT_EQ(error, "cannot read the script \"" + locked + "\": Permission denied");
    }
    // Gives the owner reading back, so the same path must now open; this half runs for root too.
    ASSERT_EQ(::chmod(locked.c_str(), 0600), 0);
    EXPECT_TRUE(CStartupCheck::OpenScript(locked, fd, error)) << error;
    EXPECT_GE(fd, 0);
    ::close(fd);
}

TEST(StartupCheck, TheDataFolderIsMadeWhenMissingAndMustBeAWritableFolder)
{
    CTempDir dir;
    std::string error;
    EXPECT_TRUE(CStartupCheck::CheckDataDir(dir.Path() + "new/deeper", error)) << error;
    const std::string file = dir.Write("file", "x");
    EXPECT_FALSE(CStartupCheck::CheckDataDir(file, error));
    EXPECT_EQ(error, "data folder \"" + file + "\": not a folder");
    // A path below a plain file cannot be made even by root, so this needs no check of the user.
    EXPECT_FALSE(CStartupCheck::CheckDataDir(file + "/below", error));
    EXPECT_NE(error.find("data folder \"" + file + "/below\" cannot be made: "), std::string::npos) << error;
    if (::geteuid() != 0) {
        // Root writes anywhere; for anyone else a read-only folder is refused.
        ::chmod(dir.Path().c_str(), 0500);
        // Mode 0500 still lets the owner list and enter the folder, but not create anything in it.
        EXPECT_FALSE(CStartupCheck::CheckDataDir(dir.Path(), error));
        EXPECT_EQ(error, "data folder \"" + dir.Path() + "\" cannot be written");
        ::chmod(dir.Path().c_str(), 0700);
    }
}

TEST(StartupCheck, ADamagedSettingsFileIsNamedWithItsFirstBadLine)
{
    CScopedSettingsStore settings;
    std::string error;
    EXPECT_TRUE(CStartupCheck::CheckSettings(error)) << "no file yet: a first run";

    // Forgets what was read; the file written next is read at the next use.
    CSettingsStore::Inst().Reset();
    const std::string path = settings.Path() + CSettingsStore::FILE_NAME;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("ServerPort=4000\nno pair here\nbad\\qescape=1\n", file);
    // Closing writes out the buffered text; before that the check could find the file empty.
    std::fclose(file);
    EXPECT_FALSE(CStartupCheck::CheckSettings(error));
    EXPECT_EQ(error, "settings file \"" + path + "\" line 2 is not key=value");
    // The default is 0, so 4000 can only come from the file.
    EXPECT_EQ(CSettingsStore::Inst().GetInt("ServerPort", 0), 4000) << "the sound lines are still read";
}

TEST(StartupCheck, TheRechargeTagMustBeSixCharacters)
{
    CScopedSettingsStore settings;
    const std::string path = settings.Path() + CSettingsStore::FILE_NAME;
    struct SCase
    {
        const char* tag;
        const char* problem; // null: accepted
    };
    // Length is counted in bytes: the last tag is three two-byte letters, 6 in all, and is still
    // refused, as are the space and the control byte. The literal with \x01 is split because a hex
    // escape would otherwise take in the digits after it.
    const SCase cases[] = {
        { "qv0001", nullptr },
        { "A-b.9~", nullptr },
        { "qv001", "holds 5 bytes" },
        { "qv00011", "holds 7 bytes" },
        { "", "holds 0 bytes" },
        { "qv 001", "holds 6 bytes" },
        { "qv\x01" "001", "holds 6 bytes" },
        { "\xc3\xa9\xc3\xa9\xc3\xa9", "holds 6 bytes" },
    };
    for (const SCase& c : cases) {
        CSettingsStore::Inst().SetString("RechargeTag", c.tag);
        std::string error;
        EXPECT_EQ(CStartupCheck::CheckSettings(error), c.problem == nullptr) << c.tag;
        if (c.problem) {
            EXPECT_EQ(error,
                "settings file \"" + path + "\": the setting RechargeTag " + c.problem
                    + "; it must be 6 letters, digits or punctuation marks")
                << c.tag;
        }
    }
}

} // namespace
