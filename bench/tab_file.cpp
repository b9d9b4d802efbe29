// Table loading against a plain scan of the same bytes for TAB and LF.
#include "CommonFile/CTabFile.h"
#include "CommonFile/FileContent.h"
#include "engine/CFileUtils.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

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

const STable& Table()
{
    static const STable s_Table;
    return s_Table;
}

void BM_TabFileLoad(benchmark::State& state)
{
    const STable& table = Table();
    CTabFile tab;
    for (auto _ : state) {
        tab.Load("t.txt");
        benchmark::DoNotOptimize(tab.GetRowCount());
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.Text.size()));
}

// The same file read, then only counted.
void BM_ReadAndScan(benchmark::State& state)
{
    const STable& table = Table();
    std::vector<char> text;
    for (auto _ : state) {
        GetFileContent(text, "t.txt", true);
        size_t count = 0;
        for (char c : text)
            count += (c == '\t') | (c == '\n');
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.Text.size()));
}

void BM_PlainScan(benchmark::State& state)
{
    const std::string& text = Table().Text;
    for (auto _ : state) {
        size_t count = 0;
        for (char c : text)
            count += (c == '\t') | (c == '\n');
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Reading every cell as a number after the load, as the loaders do.
void BM_TabFileTypedReads(benchmark::State& state)
{
    Table();
    CTabFile tab;
    tab.Load("t.txt");
    for (auto _ : state) {
        long long sum = 0;
        for (unsigned r = 0; r < tab.GetRowCount(); ++r)
            for (unsigned c = 0; c < tab.GetColumnCount(); ++c)
                sum += tab.Get<int>(c, r, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(
        static_cast<int64_t>(state.iterations()) * tab.GetRowCount() * tab.GetColumnCount());
}

} // namespace

BENCHMARK(BM_TabFileLoad);
BENCHMARK(BM_ReadAndScan);
BENCHMARK(BM_PlainScan);
BENCHMARK(BM_TabFileTypedReads);
