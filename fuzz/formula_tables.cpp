// Every rule table is outside data. One fuzzed file at a time stands in for one
// of the tables the formula reads (the first byte chooses which); loading must
// neither crash nor touch memory out of bounds, whatever the bytes. The other tables
// are left out unopened, as absent files would leave them: opening the 33 absent
// files for each input took most of the target's time.
#include "data/CFormula.h"
#include "engine/CLogger.h"
#include "fuzz/DataFileShape.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"
#include "fuzz/ScratchFile.h"

#include <cstdint>
#include <string>

namespace {

const char* const TABLES[] = { "config/level.txt", "config/works/work1/attrfromworklevel.txt",
    "config/works/work1/skill.txt", "config/works/pet1/attrfromworklevel.txt", "config/works/common.txt",
    "config/works/attrgrowth.txt", "config/works/zhanli.txt", "config/items/othercfg/decompose.txt",
    "config/items/othercfg/strengthen.txt", "config/items/othercfg/append.txt",
    "config/items/othercfg/foster.txt", "config/items/othercfg/advance.txt",
    "config/items/othercfg/inherit.txt", "config/items/othercfg/strengthen_cloak.txt",
    "config/items/othercfg/petfoster.txt", "config/items/othercfg/petstar.txt",
    "config/items/othercfg/openhole.txt", "config/items/othercfg/artifactdevour.txt",
    "config/items/othercfg/qifu.xml", "config/chengjiu.txt", "config/rongyu.txt", "config/VIPbiao.txt",
    "config/hushenfu3.txt", "config/gonghui.txt", "config/gonghuiboss.txt", "config/Store.txt",
    "config/ConsortiaStore.txt", "config/moneyfvcker/daily_battle.xml", "config/moneyfvcker/tiankongta.txt",
    "config/welfare.txt", "config/items/condition.txt", "config/chongzhi.txt", "config/FullServerCharge.txt",
    "config/misc.xml" };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    if (size == 0)
        return 0;
    const char* table = TABLES[data[0] % (sizeof(TABLES) / sizeof(TABLES[0]))];
    static const bool s_Quiet = [] {
        CLogger::Inst().SetEcho(false);
        return true;
    }();
    (void)s_Quiet;
    WriteScratchFile(table, data + 1, size - 1);
    {
        CFormula formula;
        formula.Init([table](const std::string& path) { return path == table; });
        volatile const void* probe = formula.GetLevelDataByExp(static_cast<unsigned>(size));
        (void)probe;
    }
    if (HoldsData(table))
        FuzzAccepted();
    return 0;
}
