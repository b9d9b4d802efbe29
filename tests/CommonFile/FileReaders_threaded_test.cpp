#include "CommonFile/CTabFile.h"
#include "CommonFile/XmlFile.h"
#include "support/AssetRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Tables load on the worker while the main thread reads XML and some files are
// missing: the shared file access and the log must hold up.
TEST(FileReadersThreadedTest, TablesOnAWorkerWhileTheMainThreadReadsXml)
{
    CAssetRoot root;
    root.Write("config/t.txt", "id\tname\r\n1\tsword\r\n2\tshield\r\n");
    root.Write("config/x.xml", "<r><v>42</v></r>");

    std::atomic<bool> failed { false };
    std::thread worker([&failed] {
        CTabFile tab;
        for (int i = 0; i < 200; ++i) {
            if (!tab.Load("config/t.txt") || tab.GetRowCount() != 2
                || std::string(tab.Get<const char*>("name", 1, "")) != "shield")
                failed = true;
            if (tab.Load("config/none.txt"))
                failed = true;
        }
    });
    for (int i = 0; i < 200; ++i) {
        TiXmlDocument doc;
        if (!LoadXmlFile(doc, "config/x.xml") || XmlGetValue<int>(doc.RootElement(), "v", 0) != 42)
            failed = true;
    }
    worker.join();
    EXPECT_FALSE(failed);
    EXPECT_TRUE(CAssetRoot::LogMentions("config/none.txt"));
}

} // namespace
