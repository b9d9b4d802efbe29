#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// A table load on the worker reads files while the main thread changes roots and
// logs; neither may see a torn root list or lose log lines.
TEST(FileUtilsThreadedTest, ReadsWhileRootsChangeAndLoggingFromManyThreads)
{
    CTempDir dir;
    dir.Write("t.txt", "content");
    std::vector<std::string> saved = CFileUtils::Inst().GetSearchRoots();
    CFileUtils::Inst().SetSearchRoots({ dir.Path() });
    CLogger::Inst().Clear();

    std::atomic<bool> failed { false };
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&failed, t] {
            for (int i = 0; i < 200; ++i) {
                std::string text;
                if (!CFileUtils::Inst().ReadText("t.txt", text) || text != "content")
                    failed = true;
                CLogger::Inst().Print("reader %d pass %d", t, i);
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        CFileUtils::Inst().AddSearchRoot("nowhere", i % 2 == 0);
        CFileUtils::Inst().SetSearchRoots({ "nowhere/", dir.Path() });
    }
    for (auto& r : readers)
        r.join();

    EXPECT_FALSE(failed);
    EXPECT_EQ(CLogger::Inst().Lines().size(), 800u);
    CFileUtils::Inst().SetSearchRoots(saved);
    CLogger::Inst().Clear();
}

} // namespace
