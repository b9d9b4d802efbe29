#include "model/Notice.h"

#include "data/CDictionary.h"
#include "data/CInfoFormatter.h"
#include "model/IGameHost.h"

#include <string>

void WriteNotice(const char* key)
{
    IGameHost::Get().Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey(key) << '\n';
}

void WriteGateNotice(const char* key, const char* needKey, unsigned int needed)
{
    const CDictionary& dict = CDictionary::Inst();
    std::string text = dict.GetValueByKey(key);
    // A dictionary without the need's text still shows the refusal alone.
    const std::string need = dict.GetValueByKey(needKey);
    if (!need.empty()) {
        CInfoFormatter fmt(need.c_str());
        fmt << needed;
        text += " " + fmt.GetBuf();
    }
    IGameHost::Get().Log(CHANNEL_NOTICE) << text << '\n';
}
