/*
 * Writes a dictionary text to the host's notice stream as one line.
 */
#include "model/Notice.h"

#include "data/CDictionary.h"
#include "model/IGameHost.h"

void WriteNotice(const char* key)
{
    IGameHost::Get().Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey(key) << '\n';
}
