#include "testserver/ServerMessage.h"

#include "app/CGame.h"
#include "protocol/SPlayerInfoData.h"

void DropModelLines()
{
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    CGame::Inst()->TakeLog(CHANNEL_NOTICE);
}

void WritePlayerSummary(CBufFile& out, const SPlayerInfoData& entry)
{
    out.Write(entry.m_nPlayerID);
    out.Write(entry.m_nWorkID);
    out.Write(entry.m_strName);
    out.Write(entry.m_nLevel);
    out.Write(entry.m_nZhanli);
    out.Write(entry.m_nVIPLevel);
}
