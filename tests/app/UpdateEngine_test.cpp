/*
 * Checks how UpdateEngine reads a version file and the stored local version, without any transfer.
 * The version file tests hand parseVersionFile a text, a local version and a queue, then compare
 * the whole queue as one string. The stored version test writes values into the settings store and
 * asks an engine for its version after each.
 */
#include "app/UpdateEngine.h"
#include "engine/CFileUtils.h"
#include "engine/CSettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>

namespace {

// Writes each item as version, colon, base URL and path with a space behind it, so one comparison
// covers the order and all three fields.
std::string Describe(const std::deque<UpdateEngine::UpdateItem>& queue)
{
    std::string text;
    for (const auto& item : queue)
        text += std::to_string(item.version) + ":" + item.baseUrl + item.path + " ";
    return text;
}

TEST(UpdateEngineVersionFileTest, QueuesNewerPairsInFileOrder)
{
    // A text is a base URL, a count and then pairs of version and path. In the first case the
    // local version is 3, so of 2, 4 and 5 the pair with 2 is left out.
    struct SCase
    {
        const char* Text;
        int Local;
        const char* Queued;
    } cases[] = {
        { "https://h/p/ 3 2 a.zip 4 b.zip 5 c.zip", 3, "4:https://h/p/b.zip 5:https://h/p/c.zip " },
        { "B 2 5 x.zip 4 y.zip", 0, "5:Bx.zip 4:By.zip " },
        { "B 0 5 x.zip", 0, "" },
        { "B -1 5 x.zip", 0, "" },
        // Beyond a 16-bit count the count cannot be read, so nothing is queued.
        { "B 40000 5 x.zip", 0, "" },
        { "B three 5 x.zip", 0, "" },
        { "", 0, "" },
        // A count larger than the pairs given stops at the first incomplete pair.
        { "B 3 1 a.zip 2", 0, "1:Ba.zip " },
        { "B 2 x a.zip 3 b.zip", 0, "" },
        { "B 1 1 a.zip 2 b.zip", 0, "1:Ba.zip " },
        // Signed comparison: below a negative local version, 0 is newer.
        { "B 2 0 a.zip -3 b.zip", -1, "0:Ba.zip " },
        { "B 2 2147483647 a.zip 2147483648 b.zip", 2147483646, "2147483647:Ba.zip " },
    };
    for (const auto& c : cases) {
        std::deque<UpdateEngine::UpdateItem> queue;
        UpdateEngine::parseVersionFile(c.Text, c.Local, queue);
        EXPECT_EQ(Describe(queue), c.Queued) << c.Text;
    }
}

TEST(UpdateEngineVersionFileTest, AppendsBehindWhatIsAlreadyQueued)
{
    std::deque<UpdateEngine::UpdateItem> queue { { 9, "old/", "left.zip" } };
    // The new base URL is returned and goes into the new item only; the item already queued keeps
    // "old/".
    EXPECT_EQ(UpdateEngine::parseVersionFile("new/ 1 10 n.zip", 0, queue), "new/");
    EXPECT_EQ(Describe(queue), "9:old/left.zip 10:new/n.zip ");
}

TEST(UpdateEngineVersionFileTest, StoredVersionReadsAsItsLeadingNumber)
{
    CTempDir dir;
    // The writable path belongs to the whole process, so it is put back at the end of the test.
    std::string saved = CFileUtils::Inst().GetWritablePath();
    CFileUtils::Inst().SetWritablePath(dir.Path());
    CSettingsStore::Inst().Reset();
    auto engine = UpdateEngine::create("https://127.0.0.1/v.txt", dir.Path().c_str());
    EXPECT_EQ(engine->getVersion(), 0);
    struct SCase
    {
        const char* Stored;
        int Version;
    } cases[] = {
        { "", 0 },
        { "abc", 0 },
        { "7", 7 },
        { "12abc", 12 },
        { " 5", 5 },
        { "-3", -3 },
        { "99999999999", INT_MAX },
        { "-99999999999", INT_MIN },
    };
    for (const auto& c : cases) {
        // The engine exists already, so getVersion has to read the store at each call. Numbers too
        // large for an int come back as the nearest limit.
        CSettingsStore::Inst().SetString("localVersion", c.Stored);
        EXPECT_EQ(engine->getVersion(), c.Version) << '"' << c.Stored << '"';
    }
    CSettingsStore::Inst().Reset();
    CFileUtils::Inst().SetWritablePath(saved);
}

} // namespace
