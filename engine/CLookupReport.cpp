#include "engine/CLookupReport.h"

#include "engine/CLogger.h"

CLookupReport& CLookupReport::Inst()
{
    // Never destroyed, like the scheduler: lookups may run during exit.
    static CLookupReport* s_pInst = new CLookupReport();
    return *s_pInst;
}

void CLookupReport::Record(const std::string& parent, const std::string& what)
{
    const std::string miss = parent + "/" + what;
    CLogger::Inst().Print("layout lookup missed: %s", miss.c_str());
    m_Misses.push_back(miss);
}
