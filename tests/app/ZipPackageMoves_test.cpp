// Moving a package into place, stopped at each of its file-system changes in turn: by a
// kill (in a child process, the next start standing for the run after it) or by a failing
// call (a full disk, say). Whatever the moment, the storage folder ends all old or all new,
// with nothing of the unpacking's own left.
#include "app/ZipPackage.h"
#include "support/TempDir.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class EStop
{
    None,
    Kill,
    Fail,
};

// While armed, the program's file-system changes are counted; the one numbered s_StopAt
// ends the process before it is made, or fails with EIO.
EStop s_Stop = EStop::None;
int s_StopAt = 0;
int s_Changes = 0;

bool StopHere()
{
    if (s_Stop == EStop::None || ++s_Changes != s_StopAt)
        return false;
    if (s_Stop == EStop::Kill)
        ::raise(SIGKILL);
    errno = EIO;
    return true;
}

template <class F> F Real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    return StopHere() ? -1 : real(from, to);
}

extern "C" int remove(const char* path) noexcept
{
    static const auto real = Real<int (*)(const char*)>("remove");
    return StopHere() ? -1 : real(path);
}

extern "C" int unlinkat(int dir, const char* path, int flags) noexcept
{
    static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    return StopHere() ? -1 : real(dir, path, flags);
}

extern "C" int mkdir(const char* path, mode_t mode) noexcept
{
    static const auto real = Real<int (*)(const char*, mode_t)>("mkdir");
    return StopHere() ? -1 : real(path, mode);
}

namespace {

namespace fs = std::filesystem;
// Every file (with its bytes) and folder under a folder.
using TTree = std::map<std::string, std::string>;

TTree Snapshot(const fs::path& root)
{
    TTree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string rel = entry.path().lexically_relative(root).string();
        if (entry.is_directory()) {
            tree[rel + "/"] = "";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            tree[rel] = bytes.str();
        }
    }
    return tree;
}

// A storage folder of old files and a package that replaces some, adds others (some in a
// folder it makes, some in a folder there already) and leaves one alone.
class CPackageScene
{
public:
    CPackageScene(int replaced, int added)
    {
        std::vector<SZipEntry> entries;
        m_Dir.Write("res/keep.txt", "kept");
        for (int i = 0; i < replaced; ++i) {
            const std::string name = (i % 2 ? "sub/r" : "r") + std::to_string(i) + ".txt";
            m_Dir.Write("res/" + name, "old " + name);
            entries.push_back({ name, "new " + name });
        }
        fs::create_directories(Root() + "sub");
        m_Old = Snapshot(Root());
        for (int i = 0; i < added; ++i) {
            const std::string name = (i % 3 == 0 ? "made/deep/a" : i % 3 == 1 ? "sub/a" : "a") + std::to_string(i);
            entries.push_back({ name, "added " + name });
        }
        m_Zip = m_Dir.Write("p.zip", BuildZip(entries));
        fs::copy(Root(), m_Dir.Path() + "pristine", fs::copy_options::recursive);
        EXPECT_TRUE(UnpackZipPackage(m_Zip, Root(), SUpdateLimits(), [](int) {}));
        m_New = Snapshot(Root());
        Reset();
    }

    std::string Root() const { return m_Dir.Path() + "res/"; }
    const std::string& Zip() const { return m_Zip; }
    // The storage folder as it was before the package.
    void Reset() const
    {
        fs::remove_all(Root());
        fs::copy(m_Dir.Path() + "pristine", Root(), fs::copy_options::recursive);
    }
    std::string Outcome() const
    {
        const TTree now = Snapshot(Root());
        if (now == m_Old)
            return "all old";
        if (now == m_New)
            return "all new";
        size_t oldFiles = 0;
        size_t newFiles = 0;
        size_t strays = 0;
        for (const auto& [name, bytes] : now) {
            if (m_Old.count(name) && m_Old.at(name) == bytes)
                ++oldFiles;
            else if (m_New.count(name) && m_New.at(name) == bytes)
                ++(m_Old.count(name) ? newFiles : strays);
            else
                ++strays;
        }
        return std::to_string(oldFiles) + " old + " + std::to_string(newFiles) + " new + " + std::to_string(strays)
            + " other";
    }

private:
    CTempDir m_Dir;
    std::string m_Zip;
    TTree m_Old;
    TTree m_New;
};

// The unpacking in a child, stopped by a kill at its change number stopAt (0: not at all);
// then the next start, here. True when the kill came before the unpacking ended.
bool KilledAt(const CPackageScene& scene, int stopAt)
{
    const pid_t child = ::fork();
    if (child == 0) {
        s_Stop = stopAt > 0 ? EStop::Kill : EStop::None;
        s_StopAt = stopAt;
        s_Changes = 0;
        const bool ok = UnpackZipPackage(scene.Zip(), scene.Root(), SUpdateLimits(), [](int) {});
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    RecoverUnfinishedPackage(scene.Root());
    return killed;
}

TEST(ZipPackageMoves, AKillAtAnyChangeLeavesAllOldOrAllNewAfterTheNextStart)
{
    CPackageScene scene(3, 4);
    std::map<std::string, int> outcomes;
    int stopAt = 1;
    for (; stopAt < 1000; ++stopAt) {
        scene.Reset();
        const bool killed = KilledAt(scene, stopAt);
        const std::string outcome = scene.Outcome();
        EXPECT_TRUE(outcome == "all old" || outcome == "all new") << "killed at change " << stopAt << ": " << outcome;
        if (!killed) {
            EXPECT_EQ(outcome, "all new");
            break;
        }
        ++outcomes[outcome];
    }
    ASSERT_LT(stopAt, 1000) << "the unpacking never ended";
    // Kills both before and after the moves were recorded as done.
    EXPECT_GT(outcomes["all old"], 5);
    EXPECT_GT(outcomes["all new"], 3);
}

// A failing change (the moves' list, a move, the mark that all moved, a removal): the
// package is refused and undone, or installed, and whatever was left is cleared by the
// next start. A move failing after others were done puts back every file set aside and
// removes every folder the package made.
TEST(ZipPackageMoves, AFailingChangeUndoesThePackageOrLeavesItWhole)
{
    CPackageScene scene(3, 4);
    int refused = 0;
    int stopAt = 1;
    for (; stopAt < 1000; ++stopAt) {
        scene.Reset();
        s_Stop = EStop::Fail;
        s_StopAt = stopAt;
        s_Changes = 0;
        const bool installed = UnpackZipPackage(scene.Zip(), scene.Root(), SUpdateLimits(), [](int) {});
        const bool failed = s_Changes >= stopAt;
        s_Stop = EStop::None;
        RecoverUnfinishedPackage(scene.Root());
        EXPECT_EQ(scene.Outcome(), installed ? "all new" : "all old") << "failed at change " << stopAt;
        refused += !installed;
        if (!failed)
            break;
    }
    ASSERT_LT(stopAt, 1000);
    EXPECT_GT(refused, 5);
}

// Kills at random moments (not at chosen calls) of a larger package, as a player's device
// dies. QV_KILLS and QV_FILES (replaced and as many added) scale it up for a sweep
// (scripts/update-kill-sweep); the table of outcomes is printed.
TEST(ZipPackageMoves, KillsAtRandomMomentsLeaveAllOldOrAllNew)
{
    const char* killsText = std::getenv("QV_KILLS");
    const char* filesText = std::getenv("QV_FILES");
    const int kills = killsText ? std::atoi(killsText) : 12;
    const int files = filesText ? std::atoi(filesText) : 30;
    CPackageScene scene(files, files);
    // The unpacking in a child, killed delayUs after it began (never, for -1); then the
    // next start. Whether it was killed, and how long it ran.
    const auto timed = [&scene](int delayUs) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "r", 1);
            const bool ok = UnpackZipPackage(scene.Zip(), scene.Root(), SUpdateLimits(), [](int) {});
            ::_exit(ok ? 0 : 1);
        }
        ::close(ready[1]);
        char byte = 0;
        (void)!::read(ready[0], &byte, 1);
        ::close(ready[0]);
        const auto start = std::chrono::steady_clock::now();
        if (delayUs >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto took = std::chrono::steady_clock::now() - start;
        RecoverUnfinishedPackage(scene.Root());
        return std::make_pair(WIFSIGNALED(status) != 0,
            static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    };
    // The quickest of three whole unpackings: the kills fall within it.
    int whole = 0;
    for (int i = 0; i < 3; ++i) {
        scene.Reset();
        const int took = timed(-1).second;
        whole = i == 0 ? took : std::min(whole, took);
    }
    std::mt19937 random(static_cast<unsigned>(::getpid()));
    std::uniform_int_distribution<int> delay(0, whole);
    std::map<std::string, int> table;
    for (int i = 0; i < kills; ++i) {
        scene.Reset();
        const bool killed = timed(delay(random)).first;
        const std::string outcome = scene.Outcome();
        EXPECT_TRUE(outcome == "all old" || outcome == "all new") << outcome;
        ++table[killed ? outcome : outcome + " (ended before the kill)"];
    }
    std::cout << kills << " kills over an unpacking of " << files << " replaced and " << files
              << " added files (" << whole << " us whole):\n";
    for (const auto& [outcome, count] : table)
        std::cout << "  " << count << "  " << outcome << "\n";
}

} // namespace
