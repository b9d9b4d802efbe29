// Loading every rule table against reading the same files with plain fopen and
// fread: what the cutting, converting and storing costs on top of the reads.
// Run from the repository root (the assets are found under "assets/").
#include "bench/PairedRounds.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The files CFormula::Init reads.
std::vector<std::string> FormulaFiles()
{
    // This list has to match what Init reads, or the two sides compare different work. The level
    // file, three files for each of six numbers and the thirty fixed names below make 49; p = 1
    // adds two files of work1 and one of pet1.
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

// Volatile, so that the stores have to be made and the compiler cannot drop the work whose result
// goes nowhere else.
volatile size_t g_Sink;

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> paths;
    for (const std::string& file : FormulaFiles()) {
        // Paths are resolved once, before any timing, so the reading side pays for opening and
        // reading but not for the search.
        paths.push_back(CFileUtils::Inst().FullPathForFile(file));
        // An empty path means the file was not found. Stopping here keeps a run from the wrong
        // directory from timing a shorter set of reads.
        if (paths.back().empty()) {
            std::fprintf(stderr, "%s not found: run from the repository root\n", file.c_str());
            return 2;
        }
    }
    const SPairSide init { "CFormula::Init", [](int64_t n) {
                              for (int64_t i = 0; i < n; ++i) {
                                  // A new object for each iteration, so no Init finds tables left
                                  // by the one before; its construction and destruction are timed
                                  // too.
                                  CFormula formula;
                                  formula.Init();
                                  g_Sink = formula.GetLevelDataByLevel(1) != nullptr;
                              }
                          } };
    // The paths are captured by reference, which holds because the vector lives in main until
    // RunPairs has returned.
    const SPairSide read { "fopen/fread of its files", [&paths](int64_t n) {
                              // Allocated once per call, outside the loop, so that its cost is
                              // spread over all n iterations.
                              std::vector<char> buffer(1 << 16);
                              for (int64_t i = 0; i < n; ++i) {
                                  size_t total = 0;
                                  for (const std::string& path : paths) {
                                      std::FILE* file = std::fopen(path.c_str(), "rb");
                                      if (!file)
                                          continue;
                                      size_t got = 0;
                                      // Reads until fread returns 0: a file of 100000 bytes comes
                                      // as 65536, then 34464, then 0.
                                      while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
                                          total += got;
                                      std::fclose(file);
                                  }
                                  g_Sink = total;
                              }
                          } };
    return RunPairs(argc, argv, { { "rule loading against reading its files", init, read, 3.0, false } });
}
