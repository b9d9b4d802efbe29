#include "ui/social/ArenaChallenge.h"

#include "data/CFormula.h"
#include "data/SVip.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/ArenaMessages.h"

int ArenaChallengesLeft(const CPlayer& player)
{
    int allowance = ARENA_DAILY_CHALLENGES;
    // A VIP level without a row has no extra challenges.
    if (const SVip* vip = CFormula::Inst().GetVipkData(player.GetVIPLevel()))
        allowance += vip->PvPBonus;
    return allowance - static_cast<int>(player.GetOfflinePvPChallengeCount());
}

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
