#include "uikit/FindChild.h"

#include "engine/CLogger.h"
#include "engine/CLookupReport.h"
#include "engine/CSceneNode.h"

#include <string>

void ReportChildMiss(const CSceneNode* root, const char* path, const CSceneNode* node)
{
    CLookupReport& report = CLookupReport::Inst();
    // In strict mode the engine's lookup has already kept (and logged) the missing step.
    if (report.IsStrict() && root && !node)
        return;
    const std::string parent = root ? root->GetName() : "(no parent)";
    const std::string what = std::string(path ? path : "") + (node ? " (another kind of widget)" : "");
    if (report.IsStrict())
        report.Record(parent, what); // which logs it
    else
        CLogger::Inst().Print("layout lookup missed: %s/%s", parent.c_str(), what.c_str());
}
