// Loading every rule table against reading the same files' bytes alone: what
// the cutting, converting and storing costs on top of the file reads.
// Run from the repository root (the assets are found under "assets/").
#include "data/CFormula.h"
#include "engine/CFileUtils.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> FormulaFiles()
{
    std::vector<std::string> files = { "config/level.txt" };
    for (int p = 1; p <= 6; ++p) {
        const std::string n = std::to_string(p);
        files.push_back("config/works/work" + n + "/attrfromworklevel.txt");
        files.push_back("config/works/work" + n + "/skill.txt");
        files.push_back("config/works/pet" + n + "/attrfromworklevel.txt");
    }
    const char* const rest[] = { "config/works/common.txt", "config/works/attrgrowth.txt",
        "config/works/zhanli.txt", "config/items/othercfg/decompose.txt",
        "config/items/othercfg/strengthen.txt", "config/items/othercfg/append.txt",
        "config/items/othercfg/foster.txt", "config/items/othercfg/advance.txt",
        "config/items/othercfg/inherit.txt", "config/items/othercfg/strengthen_cloak.txt",
        "config/items/othercfg/petfoster.txt", "config/items/othercfg/petstar.txt",
        "config/items/othercfg/openhole.txt", "config/items/othercfg/artifactdevour.txt",
        "config/items/othercfg/qifu.xml", "config/chengjiu.txt", "config/rongyu.txt", "config/VIPbiao.txt",
        "config/hushenfu3.txt", "config/gonghui.txt", "config/gonghuiboss.txt", "config/Store.txt",
        "config/ConsortiaStore.txt", "config/moneyfvcker/daily_battle.xml",
        "config/moneyfvcker/tiankongta.txt", "config/welfare.txt", "config/items/condition.txt",
        "config/chongzhi.txt", "config/FullServerCharge.txt", "config/misc.xml" };
    files.insert(files.end(), std::begin(rest), std::end(rest));
    return files;
}

bool SampleSetPresent(benchmark::State& state)
{
    if (CFileUtils::Inst().IsFileExist("config/level.txt"))
        return true;
    state.SkipWithError("sample data not found: run from the repository root");
    return false;
}

void BM_FormulaInit(benchmark::State& state)
{
    if (!SampleSetPresent(state))
        return;
    for (auto _ : state) {
        CFormula formula;
        formula.Init();
        benchmark::DoNotOptimize(formula.GetLevelDataByLevel(1));
    }
}
BENCHMARK(BM_FormulaInit)->Unit(benchmark::kMicrosecond);

void BM_ReadFormulaFileBytes(benchmark::State& state)
{
    if (!SampleSetPresent(state))
        return;
    const std::vector<std::string> files = FormulaFiles();
    std::vector<unsigned char> bytes;
    size_t total = 0;
    for (auto _ : state) {
        for (const std::string& file : files) {
            CFileUtils::Inst().ReadBytes(file, bytes);
            total += bytes.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ReadFormulaFileBytes)->Unit(benchmark::kMicrosecond);

} // namespace
