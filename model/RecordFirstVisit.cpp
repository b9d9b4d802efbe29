/*
 * Sends the flag to the server with value 1, then sets the local copy at once, without waiting for
 * an answer.
 */
#include "model/RecordFirstVisit.h"

#include "model/CPlayer.h"
#include "protocol/FixedText.h"
#include "protocol/OptionMessages.h"

void RecordFirstVisit(CPlayer& player, const char* flag)
{
    CC2S_ChangeOnceProperty request;
    SetFixedText(request.m_szName, flag ? flag : "");
    request.m_nValue = 1;
    player.Send(request);
    player.GetPlayerOnceProperty().ChangePropertyValue(flag, true);
}
