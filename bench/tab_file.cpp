// Table loading, as the loaders do it (a new CTabFile for the file), against a
// plain scan of the same bytes for TAB and LF, for tables of 1,000 to 100,000 rows
// (5,000 rows is about the size of the largest rule tables), with the client's
// allocator settings.
#include "CommonFile/CTabFile.h"
#include "CommonFile/LargeAllocations.h"
#include "bench/PairedRounds.h"
#include "engine/CFileUtils.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A table shaped like the rule tables: 20 columns of short numbers and names,
// written once to a folder of its own that is the only asset root.
struct STable
{
    explicit STable(int rows)
    {
        for (int c = 0; c < 20; ++c)
            Text += "col" + std::to_string(c) + (c == 19 ? "\r\n" : "\t");
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 20; ++c)
                Text += (c == 1 ? "name_" : "") + std::to_string(r * 37 + c) + (c == 19 ? "\r\n" : "\t");
        Dir.Write("t.txt", Text);
        CFileUtils::Inst().SetSearchRoots({ Dir.Path() });
    }
    CTempDir Dir;
    std::string Text;
};

// Keeps a result observable so that the work is not optimised away.
volatile size_t g_Sink;

SPair LoadAgainstScan(int rows)
{
    static std::vector<std::string> s_Names;
    s_Names.push_back("table loading against a plain scan of its bytes, " + std::to_string(rows) + " rows");
    auto table = std::make_shared<const STable>(rows);
    const SPairSide load { "new CTabFile load", [table](int64_t n) {
                              for (int64_t i = 0; i < n; ++i) {
                                  CTabFile tab;
                                  tab.Load("t.txt");
                                  g_Sink = tab.GetRowCount();
                              }
                          } };
    const SPairSide scan { "plain TAB/LF scan", [table](int64_t n) {
                              for (int64_t i = 0; i < n; ++i) {
                                  size_t count = 0;
                                  for (char c : table->Text)
                                      count += (c == '\t') | (c == '\n');
                                  g_Sink = count;
                              }
                          } };
    return { s_Names.back().c_str(), load, scan, 2.5, false, "table rows", static_cast<double>(rows) };
}

} // namespace

int main(int argc, char** argv)
{
    // As the client does at start.
    KeepLargeAllocationsOnHeap();
    std::vector<std::function<SPair()>> pairs;
    for (int rows : { 1000, 5000, 10000, 100000 })
        pairs.push_back([rows] { return LoadAgainstScan(rows); });
    return RunPairs(argc, argv, pairs);
}
