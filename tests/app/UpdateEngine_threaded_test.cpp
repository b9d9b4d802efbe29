/*
 * Runs whole updates against an HTTPS server on this machine and checks what was requested,
 * reported, installed and stored. A test serves a version file and packages, makes an engine with
 * the test authority and a recording delegate, and starts it. The work runs on a worker and its
 * reports come through the main-thread queue, so WaitIdle has to pump that queue before the log,
 * the storage folder or the stored version is read. Writable path, settings and log belong to the
 * process, and the fixture sets them up for each test.
 */
#include "app/UpdateEngine.h"
#include "app/UpdateLimits.h"
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "engine/CMainThreadQueue.h"
#include "engine/CSettingsStore.h"
#include "support/HttpsTestServer.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "support/ZipBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using EMode = CHttpsTestServer::EMode;

// Writes every report as a line into a log the test owns; the engine owns the delegate.
class CRecordingDelegate : public UpdateEngineDelegate
{
public:
    // The log is held by reference, so it has to outlive the engine that owns this delegate.
    explicit CRecordingDelegate(std::vector<std::string>& log)
        : m_Log(log)
    {
    }
    void onError(ErrorCode code) override
    {
        // The tests below expect 0 for a refused or failed transfer, 1 for a temporary file that
        // cannot be created, 2 for nothing newer and 4 for a package that fails to unpack. A
        // package that cannot be downloaded adds 3 behind its 0 or 1.
        m_Log.push_back("error " + std::to_string(static_cast<int>(code)));
    }
    void onProgress(int percent, int stage) override
    {
        // Download percents depend on how the bytes arrive; only unpacking is exact.
        if (stage == STAGE_UNCOMPRESSING)
            m_Log.push_back("unpacked " + std::to_string(percent));
        else if (stage != STAGE_DOWNLOADING || percent < 0 || percent > 100)
            m_Log.push_back("bad progress " + std::to_string(percent) + " " + std::to_string(stage));
    }
    void onSuccess() override { m_Log.push_back("success"); }
    // The path is the one written in the version file, such as "b.zip", without the base URL.
    void onDownload(const std::string& path) override { m_Log.push_back("download " + path); }
    void onUncompress(const std::string& path) override { m_Log.push_back("uncompress " + path); }

private:
    std::vector<std::string>& m_Log;
};

// A file that cannot be opened reads as an empty string, so a missing file shows only when
// compared with a text that is not empty.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own server, folders and settings, and shares one set of certificates across
// the suite. m_Storage lies one level below m_Root, so a file written beside the storage folder
// still shows up in Tree().
class UpdateEngineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Nothing may go through a proxy: every transfer goes to 127.0.0.1 directly.
        ::setenv("NO_PROXY", "*", 1);
        ::setenv("no_proxy", "*", 1);
        s_Certs = new CTestCertificates();
    }
    static void TearDownTestSuite()
    {
        delete s_Certs;
        s_Certs = nullptr;
    }

    void SetUp() override
    {
        m_SavedWritable = CFileUtils::Inst().GetWritablePath();
        // The download's temporary file and settings.txt are both looked for under this path, so
        // the tests keep them in a folder of their own.
        CFileUtils::Inst().SetWritablePath(m_Writable.Path());
        CSettingsStore::Inst().Reset();
        CLogger::Inst().Clear();
        m_Server
            = std::make_unique<CHttpsTestServer>(s_Certs->CertFile("server"), s_Certs->KeyFile("server"));
        // Given without its trailing slash: entries must still land inside it.
        m_Storage = m_Root.Path() + "res";
    }
    void TearDown() override
    {
        m_Server.reset();
        CSettingsStore::Inst().Reset();
        // CFileUtils outlives the fixture, while the temporary folder goes with it, so the earlier
        // path is put back.
        CFileUtils::Inst().SetWritablePath(m_SavedWritable);
    }

    // For tables of cases: a fresh server, storage, settings and report log.
    void NextCase()
    {
        // The old server goes only after the new one has been made. Base() asks the present
        // server, so a URL for a case has to be built after this call.
        m_Server
            = std::make_unique<CHttpsTestServer>(s_Certs->CertFile("server"), s_Certs->KeyFile("server"));
        // The whole root is emptied and not just the storage folder, since a case may leave
        // something beside it. The root itself must exist again for Tree() to walk it.
        fs::remove_all(m_Root.Path());
        fs::create_directories(m_Root.Path());
        CSettingsStore::Inst().Reset();
        m_Events.clear();
    }

    // The delegate writes into m_Events, which belongs to the fixture, so a test that makes
    // several engines finds all their reports in one log.
    std::shared_ptr<UpdateEngine> MakeEngine(const std::string& versionUrl)
    {
        auto engine = UpdateEngine::create(versionUrl.c_str(), m_Storage.c_str());
        engine->setCaFile(s_Certs->CaFile());
        engine->setDelegate(std::make_unique<CRecordingDelegate>(m_Events));
        return engine;
    }

    // Runs the main-thread queue until the engine is referenced by the test alone:
    // the worker and every posted report keep it alive until they are done.
    static void WaitIdle(const std::shared_ptr<UpdateEngine>& engine)
    {
        // The deadline turns an update that never ends into a failure instead of a test that
        // hangs.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (engine.use_count() > 1 && std::chrono::steady_clock::now() < deadline) {
            // Posted reports hold the engine too, so without running them here the count would
            // never come down to 1.
            CMainThreadQueue::Inst().RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A failed ASSERT leaves only this function; the calling test goes on with its own checks.
        ASSERT_EQ(engine.use_count(), 1) << "the update did not end in time";
    }

    void RunUpdate(const std::string& versionFile)
    {
        m_Server->Serve("version.txt", versionFile);
        auto engine = MakeEngine(m_Server->Url("version.txt"));
        // update() returns before the work is done, so nothing may be checked until WaitIdle has
        // returned.
        engine->update();
        WaitIdle(engine);
    }

    std::string Base() const { return m_Server->Url("pkg/"); }
    // The fallback text tells a version that was never stored from one stored as "0" or as an
    // empty text.
    std::string LocalVersion() const { return CSettingsStore::Inst().GetString("localVersion", "<none>"); }
    // Every file and folder under the root, relative to it.
    std::vector<std::string> Tree() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(m_Root.Path()))
            names.push_back(entry.path().lexically_relative(m_Root.Path()).string());
        // A directory walk has no fixed order, so the names are sorted for the tests to list them.
        std::sort(names.begin(), names.end());
        return names;
    }

    static CTestCertificates* s_Certs;
    CTempDir m_Writable;
    CTempDir m_Root;
    std::string m_Storage;
    std::string m_SavedWritable;
    std::unique_ptr<CHttpsTestServer> m_Server;
    std::vector<std::string> m_Events;
};

CTestCertificates* UpdateEngineTest::s_Certs = nullptr;

TEST_F(UpdateEngineTest, InstallsNewerPackagesInFileOrderAndRecordsEachVersion)
{
    // With 3 installed, the pair "2 a.zip" is skipped. The package is served all the same, so a
    // wrong request for it would succeed and show in the list of requests.
    CSettingsStore::Inst().SetString("localVersion", "3");
    // Longer than the 512 bytes a fixed name buffer would hold.
    std::string longName = std::string(200, 'a') + "/" + std::string(200, 'b') + "/" + std::string(200, 'c');
    m_Server->Serve("pkg/a.zip", BuildZip({ { "old.txt", "must not be fetched" } }));
    // The storage path ends in "res" without a slash. Joined to it directly, "ources/side.txt"
    // would land in a folder "resources" beside the storage; with a separator it becomes
    // "res/ources/side.txt".
    m_Server->Serve("pkg/b.zip",
        BuildZip({ { "config/", "" }, { "config/table.txt", "v4" }, { "ources/side.txt", "inside" } }));
    m_Server->Serve("pkg/c.zip",
        BuildZip({ { "config/table.txt", "v5" }, { "new/deep/file.txt", "made its folders" },
            { longName, "long" }, { "a..b", "dots inside a name" } }));

    RunUpdate(Base() + " 3 2 a.zip 4 b.zip 5 c.zip");

    EXPECT_THAT(m_Server->Requests(), ElementsAre("version.txt", "pkg/b.zip", "pkg/c.zip"));
    // The percent is reported for each entry from the number of entries before it: three entries
    // give 0, 33 and 66, four give 0, 25, 50 and 75. No 100 is reported; success ends the update.
    EXPECT_THAT(m_Events,
        ElementsAre("download b.zip", "uncompress b.zip", "unpacked 0", "unpacked 33", "unpacked 66",
            "download c.zip", "uncompress c.zip", "unpacked 0", "unpacked 25", "unpacked 50", "unpacked 75",
            "success"));
    EXPECT_EQ(LocalVersion(), "5");
    fs::path res = m_Storage;
    // Both packages carry this file, and the later package's text has to replace the earlier one.
    EXPECT_EQ(ReadFile(res / "config/table.txt"), "v5");
    EXPECT_EQ(ReadFile(res / "ources/side.txt"), "inside");
    EXPECT_EQ(ReadFile(res / "new/deep/file.txt"), "made its folders");
    EXPECT_EQ(ReadFile(res / longName), "long");
    EXPECT_EQ(ReadFile(res / "a..b"), "dots inside a name");
    EXPECT_FALSE(fs::exists(m_Root.Path() + "resources"));
    // The staging folder stands beside the storage folder while a package is unpacked and has to
    // be gone afterwards, as does the downloaded file.
    EXPECT_FALSE(fs::exists(m_Root.Path() + "res.staging"));
    EXPECT_FALSE(fs::exists(m_Writable.Path() + "download_temp/quorvale-update-temp.zip"));
    // The version is flushed, not only kept in memory: written at the frame's end.
    CSettingsStore::Inst().WritePending();
    EXPECT_NE(ReadFile(m_Writable.Path() + "settings.txt").find("localVersion=5"), std::string::npos);
}

TEST_F(UpdateEngineTest, DescendingVersionsInstallInFileOrderAndTheLastOneIsStored)
{
    m_Server->Serve("pkg/five.zip", BuildZip({ { "f.txt", "5" } }));
    m_Server->Serve("pkg/four.zip", BuildZip({ { "f.txt", "4" } }));

    // Nothing is stored yet, so both versions count as newer when the file is read. They are not
    // compared again between packages: 4 still installs after 5 and overwrites its file and its
    // version.
    RunUpdate(Base() + " 2 5 five.zip 4 four.zip");

    EXPECT_THAT(m_Server->Requests(), ElementsAre("version.txt", "pkg/five.zip", "pkg/four.zip"));
    EXPECT_EQ(LocalVersion(), "4");
    EXPECT_EQ(ReadFile(fs::path(m_Storage) / "f.txt"), "4");
}

// Changes one byte of an entry's data and leaves the recorded checksum as it was. This needs
// BuildZip to store the entry uncompressed, since the text must be found in the archive; otherwise
// find gives npos, which is no valid index.
std::string CorruptedChecksum()
{
    std::string zip = BuildZip({ { "first.txt", "harmless" }, { "data.txt", "payload-bytes" } });
    zip[zip.find("payload-bytes")] = 'P';
    return zip;
}

// A good package, then a failing one, then one that must not be fetched. Even the
// failing package's harmless first entry must stay out of the storage folder, and what
// the good package installed stays as it was. A case may lower a size limit (a stored
// setting) and says what the log tells.
TEST_F(UpdateEngineTest, AFailingPackageStopsTheUpdateAndInstallsNothingOfIt)
{
    // Stands in front of the faulty entry in most cases, so a package installed entry by entry
    // would leave first.txt behind.
    const SZipEntry first { "first.txt", "harmless" };
    struct SCase
    {
        const char* Label;
        bool Served;
        std::string Bytes;
        EMode Mode;
        // The reports expected after those for the good package. The last one also tells how far
        // the bad package got: 4 means that its unpacking had begun.
        std::vector<std::string> Errors;
        // Limit is the settings key to store LimitValue under, and null leaves the defaults.
        // Logged is a text that some log line has to contain, and null skips that check.
        const char* Limit = nullptr;
        const char* LimitValue = nullptr;
        const char* Logged = nullptr;
    } cases[] = {
        { "missing", false, "", EMode::Whole, { "error 0", "error 3" } },
        { "truncated", true, BuildZip({ first, { "x.txt", std::string(4000, 'x') } }), EMode::Truncated,
            { "error 0", "error 3" } },
        { "not a zip", true, "PK\x03\x04 and nothing after", EMode::Whole, { "error 4" } },
        { "checksum", true, CorruptedChecksum(), EMode::Whole, { "error 4" } },
        { "parent", true, BuildZip({ first, { "../escaped.txt", "out" } }), EMode::Whole, { "error 4" } },
        { "nested parent", true, BuildZip({ first, { "a/../../escaped.txt", "out" } }), EMode::Whole,
            { "error 4" } },
        { "absolute", true, BuildZip({ first, { "/tmp/qv-escaped.txt", "out" } }), EMode::Whole,
            { "error 4" } },
        { "backslash parent", true, BuildZip({ first, { "..\\escaped.txt", "out" } }), EMode::Whole,
            { "error 4" } },
        { "empty component", true, BuildZip({ first, { "a//escaped.txt", "out" } }), EMode::Whole,
            { "error 4" } },
        { "file in the way of a folder", true, BuildZip({ first, { "d", "file" }, { "d/e.txt", "x" } }),
            EMode::Whole, { "error 4" } },
        // The earlier package's file stands where this one needs a folder: checked before
        // anything moves, so the entries before it are not moved in either.
        { "stored file in the way of a folder", true,
            BuildZip({ first, { "good.txt/inner.txt", "x" }, { "z.txt", "z" } }), EMode::Whole, { "error 4" },
            nullptr, nullptr, "good.txt is not a folder" },
        { "stored file where a folder goes", true, BuildZip({ first, { "good.txt/", "" } }), EMode::Whole,
            { "error 4" }, nullptr, nullptr, "good.txt is not a folder" },
        { "own folder", true, BuildZip({ first, { ".update-backup/good.txt", "x" } }), EMode::Whole,
            { "error 4" }, nullptr, nullptr, "names a folder of the unpacking" },
        { "download over the cap", true, BuildZip({ first, { "x.txt", std::string(4000, 'x') } }), EMode::Whole,
            { "error 0", "error 3" }, SUpdateLimits::MAX_PACKAGE_KEY, "2000", "larger than 2000 bytes" },
        { "entry over the cap", true, BuildZip({ first, { "x.txt", std::string(1001, 'x') } }), EMode::Whole,
            { "error 4" }, SUpdateLimits::MAX_ENTRY_KEY, "1000", "unpacks to more than 1000 bytes" },
        { "total over the cap", true,
            BuildZip({ first, { "x.txt", std::string(600, 'x') }, { "y.txt", std::string(600, 'y') } }),
            EMode::Whole, { "error 4" }, SUpdateLimits::MAX_UNPACKED_KEY, "1000",
            "package unpacks to more than 1000 bytes" },
        { "ratio beyond the bound", true, BuildZip({ first, { "zeros.bin", std::string(4u << 20, '\0') } }, true),
            EMode::Whole, { "error 4" }, nullptr, nullptr, "times its compressed size" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        // Has to come before the limit is stored, because it resets the settings; that also takes
        // away the limit of the case before.
        NextCase();
        if (c.Limit)
            CSettingsStore::Inst().SetString(c.Limit, c.LimitValue);
        // NextCase leaves the logger alone, so it is cleared here: a line from an earlier case
        // could otherwise satisfy this one.
        CLogger::Inst().Clear();
        m_Server->Serve("pkg/good.zip", BuildZip({ { "good.txt", "installed" } }));
        if (c.Served)
            m_Server->Serve("pkg/bad.zip", c.Bytes, c.Mode);
        // Served properly, so only the stop after the bad package keeps it out of the requests.
        m_Server->Serve("pkg/after.zip", BuildZip({ { "after.txt", "x" } }));

        RunUpdate(Base() + " 3 1 good.zip 2 bad.zip 3 after.zip");

        // Unpacking may report the entries it wrote before the fault.
        std::vector<std::string> events;
        // Only the unpacked lines are dropped; all other reports are compared, in their order.
        std::copy_if(m_Events.begin(), m_Events.end(), std::back_inserter(events),
            [](const std::string& e) { return e.rfind("unpacked", 0) != 0; });
        std::vector<std::string> expected { "download good.zip", "uncompress good.zip", "download bad.zip" };
        // Unpacking is announced before it can fail, so error 4 has an uncompress report in front
        // of it. A package whose download fails never gets that far.
        if (c.Errors.back() == "error 4")
            expected.push_back("uncompress bad.zip");
        expected.insert(expected.end(), c.Errors.begin(), c.Errors.end());
        EXPECT_THAT(events, ElementsAreArray(expected));
        EXPECT_THAT(m_Server->Requests(), ElementsAre("version.txt", "pkg/good.zip", "pkg/bad.zip"));
        // The good package's version was stored when it was installed, and the failure after it
        // does not take it back.
        EXPECT_EQ(LocalVersion(), "1");
        // The complete listing also rules out a leftover staging or backup folder and a file
        // written beside the storage folder.
        EXPECT_THAT(Tree(), ElementsAre("res", "res/good.txt"));
        EXPECT_EQ(ReadFile(fs::path(m_Storage) / "good.txt"), "installed");
        // An absolute path would end up outside the root, where Tree() cannot see it.
        EXPECT_FALSE(fs::exists("/tmp/qv-escaped.txt"));
        EXPECT_FALSE(fs::exists(m_Writable.Path() + "download_temp/quorvale-update-temp.zip"));
        if (c.Logged) {
            const std::vector<std::string> lines = CLogger::Inst().Lines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                [&c](const std::string& line) { return line.find(c.Logged) != std::string::npos; }))
                << c.Logged;
        }
    }
}

// The limits are bounds a package may reach: a download of exactly the package bound and
// the stored "0" (which keeps the default) both install.
TEST_F(UpdateEngineTest, APackageOfExactlyTheBoundAndALimitOfZeroInstall)
{
    // Stored, so that the larger entry's ratio is 1: past the free bytes, checked.
    const std::string zip = BuildZip(
        { { "a.txt", std::string(3000, 'a') }, { "big.bin", std::string(SUpdateLimits::RATIO_FREE_BYTES + 1, 'b') } });
    // Each case stores one limit. The first sets the package bound to the exact size of the
    // archive, so a check that refused a size equal to the bound would fail it.
    const struct
    {
        const char* Key;
        std::string Value;
    } cases[] = {
        { SUpdateLimits::MAX_PACKAGE_KEY, std::to_string(zip.size()) },
        { SUpdateLimits::MAX_PACKAGE_KEY, "0" },
        { SUpdateLimits::MAX_ENTRY_KEY, "0" },
        { SUpdateLimits::MAX_UNPACKED_KEY, "0" },
        { SUpdateLimits::MAX_RATIO_KEY, "0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + "=" + c.Value);
        NextCase();
        CSettingsStore::Inst().SetString(c.Key, c.Value);
        m_Server->Serve("pkg/a.zip", zip);

        RunUpdate(Base() + " 1 1 a.zip");

        // The package has two entries, hence the reports 0 and 50.
        EXPECT_THAT(
            m_Events, ElementsAre("download a.zip", "uncompress a.zip", "unpacked 0", "unpacked 50", "success"));
        EXPECT_EQ(LocalVersion(), "1");
    }
}

TEST_F(UpdateEngineTest, AnUncreatableTemporaryFileReportsBothErrors)
{
    // A plain file where the temporary folder should be.
    m_Writable.Write("download_temp", "in the way");
    m_Server->Serve("pkg/a.zip", BuildZip({ { "a.txt", "a" } }));

    RunUpdate(Base() + " 1 1 a.zip");

    // Error 1 names the file that could not be made and error 3 ends the package. No uncompress
    // report follows, since there is nothing to unpack.
    EXPECT_THAT(m_Events, ElementsAre("download a.zip", "error 1", "error 3"));
    // The package is never asked for, so the temporary file is opened before the request goes out.
    EXPECT_THAT(m_Server->Requests(), ElementsAre("version.txt"));
    EXPECT_EQ(LocalVersion(), "<none>");
}

TEST_F(UpdateEngineTest, PlainHttpIsRefusedForTheVersionFileAndForPackages)
{
    // This version file is fetched over HTTPS by the second engine, but its base URL for the
    // packages is plain HTTP.
    m_Server->Serve("version.txt", m_Server->PlainUrl("pkg/") + " 1 1 a.zip");
    m_Server->Serve("pkg/a.zip", BuildZip({ { "a.txt", "a" } }));

    auto plain = MakeEngine(m_Server->PlainUrl("version.txt"));
    plain->update();
    WaitIdle(plain);
    EXPECT_THAT(m_Events, ElementsAre("error 0"));
    // The refusal comes before any request leaves, so the server has seen nothing.
    EXPECT_THAT(m_Server->Requests(), IsEmpty());

    m_Events.clear();
    auto plainBase = MakeEngine(m_Server->Url("version.txt"));
    plainBase->update();
    WaitIdle(plainBase);
    // There is no download report: the plain base URL is refused before the first package is
    // started.
    EXPECT_THAT(m_Events, ElementsAre("error 0"));
    EXPECT_THAT(m_Server->Requests(), ElementsAre("version.txt"));
    EXPECT_EQ(LocalVersion(), "<none>");
}

TEST_F(UpdateEngineTest, AnUnverifiedServerIsRefused)
{
    // Presents the certificate made under the name "other", so a client that trusts the test
    // authority still has to compare the host.
    CHttpsTestServer otherHost(s_Certs->CertFile("other"), s_Certs->KeyFile("other"));
    otherHost.Serve("version.txt", Base() + " 1 1 a.zip");
    m_Server->Serve("version.txt", Base() + " 1 1 a.zip");
    struct SCase
    {
        const char* Label;
        std::string Url;
        bool TrustTestCa;
    } cases[] = {
        { "authority not trusted", m_Server->Url("version.txt"), false },
        { "certificate for another host", otherHost.Url("version.txt"), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        m_Events.clear();
        auto engine = UpdateEngine::create(c.Url.c_str(), m_Storage.c_str());
        engine->setDelegate(std::make_unique<CRecordingDelegate>(m_Events));
        if (c.TrustTestCa)
            engine->setCaFile(s_Certs->CaFile());
        // checkUpdate gives its answer directly, but its error report goes through the main-thread
        // queue, so WaitIdle has to run before the log is read.
        EXPECT_FALSE(engine->checkUpdate());
        WaitIdle(engine);
        EXPECT_THAT(m_Events, ElementsAre("error 0"));
    }
    // Both connections are refused before a request is sent, so not even the version file is asked
    // for.
    EXPECT_THAT(m_Server->Requests(), IsEmpty());
    EXPECT_THAT(otherHost.Requests(), IsEmpty());
}

TEST_F(UpdateEngineTest, TheVersionCheckIsBoundedInSizeAndTime)
{
    // The cases pad this text with spaces, which do not change what it says. Only the size or the
    // speed of the transfer can make the outcome differ.
    const std::string file = Base() + " 1 1 a.zip";
    struct SCase
    {
        const char* Label;
        std::string Body;
        EMode Mode;
        bool Found;
    } cases[] = {
        { "at the size cap", file + std::string(UpdateEngine::MAX_VERSION_FILE_SIZE - file.size(), ' '),
            EMode::Whole, true },
        { "one byte over", file + std::string(UpdateEngine::MAX_VERSION_FILE_SIZE + 1 - file.size(), ' '),
            EMode::Whole, false },
        // 20 bytes a second never trips the low-speed limit; only the whole-transfer limit ends it.
        { "trickling", file + std::string(200, ' '), EMode::Trickle, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        m_Events.clear();
        m_Server->Serve("version.txt", c.Body, c.Mode);
        auto engine = MakeEngine(m_Server->Url("version.txt"));
        // The trickled body is over 200 bytes, which would take more than 10 s at 20 bytes a
        // second. Ending within 4 s therefore shows that the limit of 1 s cut it off.
        engine->setVersionFileTimeout(1);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(engine->checkUpdate(), c.Found);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
        WaitIdle(engine);
        // checkUpdate only looks and installs nothing, so finding a version leaves the log empty.
        EXPECT_THAT(m_Events, c.Found ? std::vector<std::string> {} : std::vector<std::string> { "error 0" });
    }
}

TEST_F(UpdateEngineTest, NothingNewerReportsNoNewVersion)
{
    CSettingsStore::Inst().SetString("localVersion", "7");
    // An equal version is not newer: with 7 installed, both 6 and 7 are passed over.
    RunUpdate(Base() + " 2 6 a.zip 7 b.zip");
    EXPECT_THAT(m_Events, ElementsAre("error 2"));
    EXPECT_THAT(m_Server->Requests(), ElementsAre("version.txt"));
}

TEST_F(UpdateEngineTest, UpdateDoesNothingWhileBusyAndChecksAgainAfterwards)
{
    // A slow package keeps the worker busy for about a second and a half.
    m_Server->Serve("version.txt", Base() + " 1 1 slow.zip");
    // 30 bytes at 20 a second take 1.5 s. They are no zip archive, so the package arrives whole
    // and fails at unpacking with error 4.
    m_Server->Serve("pkg/slow.zip", std::string(30, 'z'), EMode::Trickle);
    auto engine = MakeEngine(m_Server->Url("version.txt"));
    engine->update();
    // Has no effect while the first update runs; otherwise version.txt would be requested twice.
    engine->update();
    EXPECT_FALSE(engine->checkUpdate());
    WaitIdle(engine);
    EXPECT_THAT(m_Server->Requests(), ElementsAre("version.txt", "pkg/slow.zip"));
    EXPECT_THAT(m_Events, ElementsAre("download slow.zip", "uncompress slow.zip", "error 4"));
    EXPECT_EQ(LocalVersion(), "<none>");

    // The same name now gives a good package, so both the entry left in the queue and the freshly
    // added one can install.
    m_Server->Serve("pkg/slow.zip", BuildZip({ { "s.txt", "s" } }));
    m_Events.clear();
    // The server's list of requests is not cleared. It holds two from the first run, then the
    // version file and the package twice: once for the entry left over and once for the new one.
    engine->update();
    WaitIdle(engine);
    // The failed package stayed queued; the fresh check appends behind it.
    EXPECT_THAT(m_Server->Requests(),
        ElementsAre("version.txt", "pkg/slow.zip", "version.txt", "pkg/slow.zip", "pkg/slow.zip"));
    EXPECT_EQ(m_Events.back(), "success");
    EXPECT_EQ(LocalVersion(), "1");
}

} // namespace
