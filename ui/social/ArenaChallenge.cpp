/*
 * Sends arena challenge requests: StartArenaChallenge looks at the remaining allowance first and
 * then hands over to SendArenaChallenge, which builds and sends the message.
 */
#include "ui/social/ArenaChallenge.h"

#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/ArenaMessages.h"

void SendArenaChallenge(CPlayer& player, uint32_t target)
{
    CC2S_StartOfflinePvP request;
    request.m_nPlayerID = target;
    request.m_nFlag = 0;
    player.Send(request);
}

void StartArenaChallenge(CPlayer& player, uint32_t target)
{
    if (ArenaChallengesLeft(player) <= 0) {
        WriteNotice("pvp_query_fail_not_enough_count");
        return;
    }
    SendArenaChallenge(player, target);
}
