#include "testserver/ServerMessage.h"

#include "app/CGame.h"

void DropModelLines()
{
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    CGame::Inst()->TakeLog(CHANNEL_NOTICE);
}
