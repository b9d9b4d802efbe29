/*
 * Tests the settings store at two levels: the values and text format seen through its getters and
 * setters, and the way its file reaches the disk. For the second, this program defines fsync,
 * fflush and rename itself, which lets a test log the order of calls or make them fail. A value
 * travels from a setter to memory, Flush asks for a write, and WriteNow or the next frame carries
 * it out through a ".tmp" file that is renamed over the real one. The store, the writable path and
 * the fault switches are shared by the tests, so each test has to put them back.
 */
#include "engine/CFileUtils.h"
#include "engine/CFrameDriver.h"
#include "engine/CLogger.h"
#include "engine/CSettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// While recording, the program's calls of fsync and rename are noted in order, with the
// full paths they concern; a test may make the file syncs fail.
namespace {

// These are read by the replaced system calls below on every call in the process, so a test turns
// a switch on only around the write it is about and off again afterwards.
bool s_Recording = false;
bool s_FailFileSync = false;
std::vector<std::string> s_Calls;
// A full disk as /dev/full shows it: the buffered bytes fail to go out, and the file's
// sync then fails for a reason of its own.
bool s_DiskFull = false;

// Asks the kernel for the path behind an open descriptor through its link under /proc/self/fd.
// readlink adds no terminating zero, so the string is built from the returned length; a failed or
// empty read gives "?".
std::string PathOf(int fd)
{
    char path[PATH_MAX] = {};
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : "?";
}

} // namespace

// A definition in the program itself is found before the C library's, so the store's calls land
// here. RTLD_NEXT then looks up the library's own function, to which the call is passed on when no
// fault is set.
extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    // EINVAL differs on purpose from the ENOSPC that fflush reports, so a test can tell which of
    // the two errors reached the message.
    if (s_DiskFull) {
        errno = EINVAL;
        return -1;
    }
    if (s_Recording) {
        const std::string path = PathOf(fd);
        s_Calls.push_back("fsync " + path);
        // The call is noted before it fails, so failed syncs are counted too. Syncs of folders
        // still go through, which limits the fault to the file's own bytes.
        if (s_FailFileSync && !std::filesystem::is_directory(path)) {
            errno = EIO;
            return -1;
        }
    }
    return real(fd);
}

extern "C" int fflush(std::FILE* file)
{
    static const auto real = reinterpret_cast<int (*)(std::FILE*)>(::dlsym(RTLD_NEXT, "fflush"));
    // A null file means all open streams and is passed on even while the disk counts as full.
    if (s_DiskFull && file) {
        errno = ENOSPC;
        return EOF;
    }
    return real(file);
}

// Noted before the real call, so the log shows an attempted rename whether or not it succeeds. The
// noexcept matches the C library's declaration of rename in C++.
extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto real
        = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    if (s_Recording)
        s_Calls.push_back(std::string("rename ") + from + " " + to);
    return real(from, to);
}

namespace {

// Each test writes under a writable folder of its own and leaves the store empty.
class SettingsStoreTest : public ::testing::Test
{
protected:
    // The path is changed before the Reset because Reset deletes the settings file: in the other
    // order it would delete the one in the folder used before the test.
    void SetUp() override
    {
        m_SavedWritable = CFileUtils::Inst().GetWritablePath();
        CFileUtils::Inst().SetWritablePath(m_Dir.Path());
        CSettingsStore::Inst().Reset();
    }
    // The mirror of SetUp: Reset runs while the path still points at the test's folder, and the
    // earlier path comes back last.
    void TearDown() override
    {
        CSettingsStore::Inst().Reset();
        CFileUtils::Inst().SetWritablePath(m_SavedWritable);
    }

    // Stands for a restart: the store forgets its values and reads the file that
    // another writable folder holds (a copy of what was flushed here).
    void ReloadFromCopy()
    {
        // The order matters twice. The text is copied before Reset deletes the original, and the
        // path moves to the copy only after Reset, which would otherwise delete the copy. The next
        // access to the store then reads the file in the new folder.
        m_Copy.Write(CSettingsStore::FILE_NAME, ReadFile(m_Dir.Path() + CSettingsStore::FILE_NAME));
        CSettingsStore::Inst().Reset();
        CFileUtils::Inst().SetWritablePath(m_Copy.Path());
    }

    // A file that cannot be read is recorded as a failure with its path, but the test goes on with
    // whatever text was obtained.
    static std::string ReadFile(const std::string& path)
    {
        std::string text;
        EXPECT_TRUE(CFileUtils::Inst().ReadText(path, text)) << path;
        return text;
    }

    CTempDir m_Dir;
    // Plays the folder after a restart, and in the test of planted links it holds the targets,
    // away from the folder being written.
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

    // A number must take up the whole text: "12abc" does not read as 12 but gives the default, and
    // as a bool it gives the default as well.
    store.SetString("word", "12abc");
    EXPECT_TRUE(store.HasKey("word"));
    EXPECT_EQ(store.GetInt("word", -1), -1);
    EXPECT_EQ(store.GetDouble("word", 2.5), 2.5);
    EXPECT_TRUE(store.GetBool("word", true));
    // 99999999999 is beyond the range of int; the default 3 comes back, not a clamped or wrapped
    // number.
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
    // The comparisons after the reload are exact, so the stored text needs enough digits to give
    // back the same float and double. 0.1f and 1.0 / 3.0 have no short exact decimal form, and the
    // smallest int has no positive counterpart.
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetFloat("f", 0.1f);
    store.SetDouble("d", 1.0 / 3.0);
    store.SetString("GameVersion", "1.0.3");
    // Flush only asks for the write; WriteNow does it at once instead of at the next frame.
    store.Flush();
    store.WriteNow();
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
    // Each text would break a plain key=value line in its own way. Written unescaped,
    // "line\nforged=1" would load as two lines and create the key "forged". The text with a zero
    // byte is given its length, 3 + 1 + 6 = 10, because a string built from a bare pointer would
    // end at the zero.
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
        // The same text is also used as a key, since "=" and line breaks must be escaped there
        // too. The suffix gives the empty text a non-empty key, "#key".
        store.SetString(cases[i] + "#key", std::to_string(i));
    }
    store.Flush();
    store.WriteNow();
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
    // Three lines are malformed: one has no "=", one has the unknown escape \q, and one ends in a
    // lone backslash. The empty line is skipped without a report, which makes the count below 3.
    // The last line splits at its first "=", so its value is "x=y".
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

TEST_F(SettingsStoreTest, ALineEndingInCrLfIsItsLineWithoutTheCr)
{
    // As an editor of another system saves it; a stored CR is written escaped.
    m_Dir.Write(CSettingsStore::FILE_NAME, "ServerPort=3334\r\nName=a\\rb\r\n\r\nlast=x\r");
    CSettingsStore& store = CSettingsStore::Inst();
    EXPECT_EQ(store.GetFileProblem(), "");
    EXPECT_EQ(store.GetString("ServerPort", ""), "3334");
    EXPECT_EQ(store.GetInt("ServerPort", 0), 3334);
    EXPECT_EQ(store.GetString("Name", ""), "a\rb");
    EXPECT_EQ(store.GetString("last", ""), "x");
}

TEST_F(SettingsStoreTest, ResetForgetsValuesAndDeletesTheFile)
{
    CSettingsStore::Inst().SetInt("n", 1);
    CSettingsStore::Inst().Flush();
    CSettingsStore::Inst().WriteNow();
    std::string file = m_Dir.Path() + CSettingsStore::FILE_NAME;
    ASSERT_TRUE(std::filesystem::exists(file));

    CSettingsStore::Inst().Reset();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(CSettingsStore::Inst().HasKey("n"));
}

// Flushes while recording the syncs and renames, with the sync of files failing or not.
std::vector<std::string> FlushRecorded(bool failFileSync)
{
    // Clearing first leaves only the calls of this one write in the result. The switches go off
    // before returning, so later calls are neither logged nor failed.
    s_Calls.clear();
    s_FailFileSync = failFileSync;
    s_Recording = true;
    CSettingsStore::Inst().Flush();
    CSettingsStore::Inst().WriteNow();
    s_Recording = false;
    s_FailFileSync = false;
    return s_Calls;
}

TEST_F(SettingsStoreTest, TheNewFileIsOnDiskBeforeTheRenameAndTheFolderAfter)
{
    CSettingsStore::Inst().SetString("Voice", "true");
    const std::string folder = m_Dir.Path();
    const std::string file = folder + CSettingsStore::FILE_NAME;
    const std::string aside = file + ".tmp";
    // If the rename came first, a crash could leave the real name on a file whose bytes never
    // reached the disk. The folder is synced last because the rename is a change to the folder.
    // Its path is read from the descriptor and has no final slash, so the slash is cut from the
    // expected text.
    EXPECT_EQ(FlushRecorded(false),
        (std::vector<std::string> { "fsync " + aside, "rename " + aside + " " + file,
            "fsync " + folder.substr(0, folder.size() - 1) }));
    EXPECT_EQ(ReadFile(file), "Voice=true\n");
}

TEST_F(SettingsStoreTest, AFileThatCannotBeSyncedNeverReplacesTheOldOne)
{
    // A good file is written first, so there is an old content that the failing write could
    // damage.
    CSettingsStore::Inst().SetString("Voice", "true");
    CSettingsStore::Inst().Flush();
    CSettingsStore::Inst().WriteNow();
    CSettingsStore::Inst().SetString("Voice", "false");
    CLogger::Inst().Clear();
    const std::string file = m_Dir.Path() + CSettingsStore::FILE_NAME;
    // The log ends at the failed sync: no rename follows, the old value stays in the file, and the
    // ".tmp" file is removed.
    EXPECT_EQ(FlushRecorded(true), (std::vector<std::string> { "fsync " + file + ".tmp" }));
    EXPECT_EQ(ReadFile(file), "Voice=true\n");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    ASSERT_EQ(CLogger::Inst().Lines().size(), 1u);
    EXPECT_NE(CLogger::Inst().Lines()[0].find("settings.txt cannot be written"), std::string::npos);
}

// A full disk fails the write or its flush; the sync after it may fail too, for a
// reason of its own. The reason told is the first one.
TEST_F(SettingsStoreTest, AFullDiskIsToldAsAFullDisk)
{
    const std::string aside = m_Dir.Path() + CSettingsStore::FILE_NAME + ".tmp";
    std::vector<std::string> problems;
    CSettingsStore& store = CSettingsStore::Inst();
    store.SetWriteFailureWatcher([&problems](const std::string& problem) { problems.push_back(problem); });
    store.SetString("Voice", "true");
    store.Flush();
    // The switch makes fflush fail for every stream in the process, so it is on for this one call
    // only.
    s_DiskFull = true;
    store.WriteNow();
    s_DiskFull = false;
    // The watcher holds a reference to the local list, and the store outlives the test, so it must
    // be taken off before the list goes away.
    store.SetWriteFailureWatcher(nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(std::strerror(ENOSPC)), std::string::npos) << problems[0];
    EXPECT_TRUE(store.HasUnwritten());
    EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() + CSettingsStore::FILE_NAME));
    // symlink_status looks at the name itself. Plain exists follows links and would report a
    // dangling link as absent.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
}

// Whatever stands where the file is written aside (a link to another file, to a device
// or to nothing, a pipe) is replaced by a new file and never written through: the link's
// target keeps its bytes and the settings file is a plain file with the values.
TEST_F(SettingsStoreTest, WhatStandsWhereTheFileGoesAsideIsReplacedNotWrittenThrough)
{
    namespace fs = std::filesystem;
    const std::string file = m_Dir.Path() + CSettingsStore::FILE_NAME;
    const std::string aside = file + ".tmp";
    const std::string target = m_Copy.Write("target.txt", "not the settings");
    // Each entry creates one kind of obstacle at the ".tmp" path and returns 0 on success, like
    // the system calls it wraps.
    const std::vector<std::pair<const char*, std::function<int()>>> planted = {
        { "a link to a file", [&] { return ::symlink(target.c_str(), aside.c_str()); } },
        { "a link to a device", [&] { return ::symlink("/dev/null", aside.c_str()); } },
        { "a dangling link", [&] { return ::symlink((m_Copy.Path() + "none").c_str(), aside.c_str()); } },
        { "a pipe", [&] { return ::mkfifo(aside.c_str(), 0600); } },
    };
    CSettingsStore& store = CSettingsStore::Inst();
    int value = 0;
    for (const auto& [label, plant] : planted) {
        SCOPED_TRACE(label);
        fs::remove(aside);
        ASSERT_EQ(plant(), 0);
        // The value grows with every round, so a file left by the round before cannot pass for a
        // new one.
        store.SetString("Voice", std::to_string(++value));
        store.Flush();
        store.WriteNow();
        EXPECT_FALSE(store.HasUnwritten());
        EXPECT_EQ(ReadFile(target), "not the settings");
        // Writing through the dangling link would have created this file.
        EXPECT_FALSE(fs::exists(m_Copy.Path() + "none"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(ReadFile(file), "Voice=" + std::to_string(value) + "\n");
        EXPECT_FALSE(fs::exists(fs::symlink_status(aside)));
    }
}

// A folder in its place is not removed: the write fails and tells why.
TEST_F(SettingsStoreTest, AFolderWhereTheFileGoesAsideIsToldNotRemoved)
{
    const std::string aside = m_Dir.Path() + CSettingsStore::FILE_NAME + ".tmp";
    // The inner folder makes the outer one non-empty, so a plain remove could not delete it
    // either, and its survival is checked below.
    std::filesystem::create_directories(aside + "/inside");
    std::vector<std::string> problems;
    CSettingsStore& store = CSettingsStore::Inst();
    store.SetWriteFailureWatcher([&problems](const std::string& problem) { problems.push_back(problem); });
    store.SetString("Voice", "true");
    store.Flush();
    store.WriteNow();
    store.SetWriteFailureWatcher(nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(aside + " cannot be written (" + std::strerror(EISDIR)), std::string::npos)
        << problems[0];
    EXPECT_TRUE(std::filesystem::is_directory(aside + "/inside"));
    EXPECT_TRUE(store.HasUnwritten());
}

// Counts syncs of the ".tmp" file, failed ones included. The folder's sync after a rename is left
// out, so the number equals the writes that got as far as syncing their file.
size_t FileSyncs()
{
    return static_cast<size_t>(std::count_if(s_Calls.begin(), s_Calls.end(), [](const std::string& call) {
        return call.rfind("fsync ", 0) == 0 && call.find(".tmp") != std::string::npos;
    }));
}

TEST_F(SettingsStoreTest, ABurstOfFlushesWithinAFrameIsOneWriteOfTheLastValues)
{
    CSettingsStore& store = CSettingsStore::Inst();
    s_Calls.clear();
    s_Recording = true;
    for (int id = 1; id <= 1000; ++id) {
        store.SetString("maxEmailID", std::to_string(id));
        store.Flush();
    }
    EXPECT_EQ(FileSyncs(), 0u) << "nothing is written inside the frame";
    // The first frame does the write; the second shows that nothing is left to do, as the count
    // stays at 1.
    CFrameDriver::Inst().Frame();
    CFrameDriver::Inst().Frame();
    s_Recording = false;
    EXPECT_EQ(FileSyncs(), 1u);
    EXPECT_FALSE(store.HasUnwritten());
    EXPECT_EQ(ReadFile(m_Dir.Path() + CSettingsStore::FILE_NAME), "maxEmailID=1000\n");
}

// A full disk (the sync fails) and a folder that cannot take the file (here a file stands
// where it should be) are reported once, and the values stay in memory to be written later.
class SettingsWriteFailure : public SettingsStoreTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SettingsWriteFailure, IsReportedOnceAndTheValuesAreWrittenOnceItWorksAgain)
{
    const bool fullDisk = GetParam();
    CSettingsStore& store = CSettingsStore::Inst();
    std::vector<std::string> problems;
    store.SetWriteFailureWatcher([&problems](const std::string& problem) { problems.push_back(problem); });
    const std::string blocked = m_Dir.Write("blocked", "a file where the folder goes");
    // The path goes through a regular file as if it were a folder, so no file can be opened below
    // it.
    const std::string gone = blocked + "/";
    if (!fullDisk)
        CFileUtils::Inst().SetWritablePath(gone);
    CLogger::Inst().Clear();
    s_Calls.clear();
    s_FailFileSync = fullDisk;
    s_Recording = true;
    store.SetString("hasNewEmail", "true");
    store.Flush();
    // Five frames pass without a change, and the failed write is not tried again in them. The
    // second value then causes one more attempt: two syncs on the full disk, none without a
    // folder, where the ".tmp" file is never opened.
    for (int i = 0; i < 5; ++i)
        CFrameDriver::Inst().Frame();
    store.SetString("maxEmailID", "7");
    store.Flush();
    CFrameDriver::Inst().Frame();
    s_Recording = false;
    s_FailFileSync = false;

    EXPECT_EQ(FileSyncs(), fullDisk ? 2u : 0u) << "a failed write is retried at the next change only";
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot be written"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("not saved"), std::string::npos) << problems[0];
    size_t logged = 0;
    for (const std::string& line : CLogger::Inst().Lines())
        logged += line.find("cannot be written") != std::string::npos;
    EXPECT_EQ(logged, 1u);
    EXPECT_TRUE(store.HasUnwritten());

    if (!fullDisk) {
        std::filesystem::remove(blocked);
        std::filesystem::create_directories(gone);
    }
    // WriteNow tries again without a new change or Flush, and both values kept in memory reach the
    // file.
    store.WriteNow();
    EXPECT_FALSE(store.HasUnwritten());
    EXPECT_EQ(ReadFile((fullDisk ? m_Dir.Path() : gone) + CSettingsStore::FILE_NAME),
        "hasNewEmail=true\nmaxEmailID=7\n");
    store.SetWriteFailureWatcher(nullptr);
}

// Once a write worked, the next failure is news again: told and logged once more.
TEST_P(SettingsWriteFailure, IsToldAgainWhenItFailsAfterAWriteThatWorked)
{
    const bool fullDisk = GetParam();
    CSettingsStore& store = CSettingsStore::Inst();
    std::vector<std::string> problems;
    store.SetWriteFailureWatcher([&problems](const std::string& problem) { problems.push_back(problem); });
    const std::string gone = m_Dir.Write("blocked", "a file where the folder goes") + "/";
    // Does one change and one frame, failing in the way the parameter selects: by the sync, or by
    // a path with no folder. Both are set afresh on each call, so a failing write does not affect
    // the next.
    const auto write = [&](bool fails, const char* value) {
        s_FailFileSync = fails && fullDisk;
        CFileUtils::Inst().SetWritablePath(fails && !fullDisk ? gone : m_Dir.Path());
        store.SetString("maxEmailID", value);
        store.Flush();
        CFrameDriver::Inst().Frame();
        s_FailFileSync = false;
    };
    CLogger::Inst().Clear();
    s_Recording = true;
    // The sequence is fail, work, fail, fail. The first and third are told; the fourth is silent
    // because it follows a failure. That gives 2, and the file keeps the value "2" from the only
    // write that worked.
    write(true, "1");
    write(false, "2");
    EXPECT_FALSE(store.HasUnwritten());
    write(true, "3");
    write(true, "4");
    s_Recording = false;
    store.SetWriteFailureWatcher(nullptr);

    EXPECT_EQ(problems.size(), 2u) << "once for each failure that follows a write that worked";
    size_t logged = 0;
    for (const std::string& line : CLogger::Inst().Lines())
        logged += line.find("cannot be written") != std::string::npos;
    EXPECT_EQ(logged, 2u);
    EXPECT_TRUE(store.HasUnwritten());
    EXPECT_EQ(ReadFile(m_Dir.Path() + CSettingsStore::FILE_NAME), "maxEmailID=2\n");
}

// Runs both tests twice: true is the full disk, false the missing folder.
INSTANTIATE_TEST_SUITE_P(FullDiskOrNoFolder, SettingsWriteFailure, ::testing::Bool());

} // namespace
