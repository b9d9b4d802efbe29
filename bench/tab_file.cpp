// Table loading, as the loaders do it (a new CTabFile for the file), against a
// plain scan of the same bytes for TAB and LF.
#include "CommonFile/CTabFile.h"
#include "bench/PairedRounds.h"
#include "engine/CFileUtils.h"
#include "tests/support/TempDir.h"

#include <string>

namespace {

// A table shaped like the rule tables: 20 columns of short numbers and names,
// written once to a folder of its own that is the only asset root.
struct STable
{
    STable()
    {
        for (int c = 0; c < 20; ++c)
            Text += "col" + std::to_string(c) + (c == 19 ? "\r\n" : "\t");
        for (int r = 0; r < 5000; ++r)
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

} // namespace

int main(int argc, char** argv)
{
    const STable table;
    const SPairSide load { "new CTabFile load", [](int64_t n) {
                              for (int64_t i = 0; i < n; ++i) {
                                  CTabFile tab;
                                  tab.Load("t.txt");
                                  g_Sink = tab.GetRowCount();
                              }
                          } };
    const SPairSide scan { "plain TAB/LF scan", [&table](int64_t n) {
                              for (int64_t i = 0; i < n; ++i) {
                                  size_t count = 0;
                                  for (char c : table.Text)
                                      count += (c == '\t') | (c == '\n');
                                  g_Sink = count;
                              }
                          } };
    return RunPairs(argc, argv, { { "table loading against a plain scan of its bytes", load, scan, 3.0, false } });
}
