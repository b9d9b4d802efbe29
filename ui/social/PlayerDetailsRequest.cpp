/*
 * Sends the request through the main player; without one nothing is asked and the caller gets no
 * sign.
 */
#include "ui/social/PlayerDetailsRequest.h"

#include "model/CPlayer.h"
#include "protocol/SocialMessages.h"

void RequestOtherPlayerDetails(uint32_t playerID)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || playerID == 0 || playerID == player->GetPlayerID())
        return;
    CC2S_GetPlayerInfoByID request;
    request.m_nPlayerID = playerID;
    player->Send(request);
}
