#include "app/UpdateEngine.h"
#include "app/ZipPackage.h"
#include "engine/CLayoutCache.h"
#include "engine/CLayoutLoader.h"
#include "engine/CSceneNode.h"
#include "engine/TRetained.h"
#include "support/AssetRoot.h"
#include "support/TempDir.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A run killed while it moved a package in left its staging folder and the files it had
// set aside: the next engine puts those back and removes both folders.
TEST(ZipPackage, WhatAKilledRunLeftIsUndoneWhenTheNextEngineIsMade)
{
    CTempDir root;
    root.Write("res/a.txt", "from the unfinished package");
    root.Write("res/.update-backup/a.txt", "installed before");
    root.Write("res/.update-backup/sub/b.txt", "also before");
    root.Write("res/.update-staging/c.txt", "never moved");

    auto engine = UpdateEngine::create("https://127.0.0.1/version.txt", (root.Path() + "res").c_str());

    EXPECT_EQ(ReadFile(root.Path() + "res/a.txt"), "installed before");
    EXPECT_EQ(ReadFile(root.Path() + "res/sub/b.txt"), "also before");
    EXPECT_FALSE(fs::exists(root.Path() + "res/.update-backup"));
    EXPECT_FALSE(fs::exists(root.Path() + "res/.update-staging"));
    EXPECT_FALSE(fs::exists(root.Path() + "res/c.txt"));
}

// A package that replaces files keeps nothing of the old ones aside once it is in.
TEST(ZipPackage, APackageThatReplacesFilesLeavesOnlyItsOwn)
{
    CTempDir root;
    root.Write("res/a.txt", "old");
    root.Write("res/keep.txt", "untouched");
    const std::string zip = root.Write("p.zip", BuildZip({ { "a.txt", "new" }, { "d/e.txt", "e" } }));

    EXPECT_TRUE(UnpackZipPackage(zip, root.Path() + "res", SUpdateLimits(), [](int) {}));

    EXPECT_EQ(ReadFile(root.Path() + "res/a.txt"), "new");
    EXPECT_EQ(ReadFile(root.Path() + "res/keep.txt"), "untouched");
    EXPECT_EQ(ReadFile(root.Path() + "res/d/e.txt"), "e");
    size_t entries = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root.Path() + "res")) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 4u) << "a.txt, keep.txt, d and d/e.txt";
}

// A layout an installed package replaces is built from the new file from the next
// load on, even when the new file has the old one's size and comes within the same
// second (size and time would not tell them apart).
TEST(ZipPackage, ALayoutReplacedByAPackageIsBuiltFromTheNewFile)
{
    CAssetRoot assets;
    CLayoutCache::Inst().Clear();
    const std::string before = "<Layout><Node name=\"before\"/></Layout>";
    const std::string after = "<Layout><Node name=\"after!\"/></Layout>";
    ASSERT_EQ(before.size(), after.size());
    assets.Write("ui/screen.csb", before);
    TRetained<CSceneNode> old(CLayoutLoader::Load("ui/screen.csb", nullptr));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->GetName(), "before");
    CTempDir download;
    const std::string zip = download.Write("p.zip", BuildZip({ { "ui/screen.csb", after } }));

    ASSERT_TRUE(UnpackZipPackage(zip, assets.Path(), SUpdateLimits(), [](int) {}));

    TRetained<CSceneNode> updated(CLayoutLoader::Load("ui/screen.csb", nullptr));
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->GetName(), "after!");
    CLayoutCache::Inst().Clear();
}

// Each limit is a bound an entry or a package may reach and not pass; the ratio is
// checked only past its free bytes, so a small entry that packs well is taken.
TEST(ZipPackage, AnEntryMayReachEachLimitButNotPassIt)
{
    SUpdateLimits limits;
    limits.MaxEntryBytes = 1000;
    limits.MaxUnpackedBytes = 1500;
    const std::string packsWell(SUpdateLimits::RATIO_FREE_BYTES, '\0');
    SUpdateLimits unbounded;
    unbounded.MaxCompressionRatio = 2;
    const struct
    {
        const char* Label;
        std::vector<SZipEntry> Entries;
        const SUpdateLimits& Limits;
        bool Taken;
    } cases[] = {
        { "an entry of the entry bound", { { "a", std::string(1000, 'a') } }, limits, true },
        { "an entry past it", { { "a", std::string(1001, 'a') } }, limits, false },
        { "a package of the total bound", { { "a", std::string(1000, 'a') }, { "b", std::string(500, 'b') } },
            limits, true },
        { "a package past it", { { "a", std::string(1000, 'a') }, { "b", std::string(501, 'b') } }, limits,
            false },
        { "an entry that packs well within the free bytes", { { "zeros", packsWell } }, unbounded, true },
        { "one past them", { { "zeros", packsWell + '\0' } }, unbounded, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        CTempDir root;
        const std::string zip = root.Write("p.zip", BuildZip(c.Entries, true));
        EXPECT_EQ(UnpackZipPackage(zip, root.Path() + "res", c.Limits, [](int) {}), c.Taken);
        EXPECT_EQ(fs::exists(root.Path() + "res/" + c.Entries.front().Name), c.Taken);
    }
}

} // namespace
