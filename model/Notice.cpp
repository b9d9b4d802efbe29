#include "model/Notice.h"

#include "data/CDictionary.h"
#include "data/CInfoFormatter.h"
#include "model/IGameHost.h"


void WriteNotice(const char* key)
{
    IGameHost::Get().Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey(key) << '\n';
}

std::string GateNeed(const char* needKey, unsigned int needed)
{
    const std::string need = CDictionary::Inst().GetValueByKey(needKey);
    if (need.empty())
        return need;
    CInfoFormatter fmt(need.c_str());
    fmt << needed;
    return fmt.GetBuf();
}

void WriteGateNotice(const char* key, const char* needKey, unsigned int needed)
{
    std::string text = CDictionary::Inst().GetValueByKey(key);
    // A dictionary without the need's text still shows the refusal alone.
    const std::string need = GateNeed(needKey, needed);
    if (!need.empty())
        text += " " + need;
    IGameHost::Get().Log(CHANNEL_NOTICE) << text << '\n';
}
