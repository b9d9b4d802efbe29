#include "model/Notice.h"

#include "app/CGame.h"
#include "data/CDictionary.h"

void WriteNotice(const char* key)
{
    CGame::Inst()->Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey(key) << '\n';
}
