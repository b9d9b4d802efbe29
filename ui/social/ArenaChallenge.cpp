#include "ui/social/ArenaChallenge.h"

#include "data/CFormula.h"
#include "data/SVip.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/ArenaMessages.h"

void StartArenaChallenge(CPlayer& player, uint32_t target)
{
    unsigned allowance = ARENA_DAILY_CHALLENGES;
    if (const SVip* vip = CFormula::Inst().GetVipkData(player.GetVIPLevel()))
        allowance += vip->PvPBonus;
    if (player.GetOfflinePvPChallengeCount() >= allowance) {
        WriteNotice("pvp_query_fail_not_enough_count");
        return;
    }
    CC2S_StartOfflinePvP request;
    request.m_nPlayerID = target;
    request.m_nFlag = 0;
    player.Send(request);
}
