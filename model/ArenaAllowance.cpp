#include "model/ArenaAllowance.h"

#include "data/CFormula.h"
#include "data/SVip.h"
#include "model/CPlayer.h"

int ArenaChallengesLeft(const CPlayer& player)
{
    int allowance = ARENA_DAILY_CHALLENGES;
    // A VIP level without a row has no extra challenges.
    if (const SVip* vip = CFormula::Inst().GetVipkData(player.GetVIPLevel()))
        allowance += vip->PvPBonus;
    return allowance - static_cast<int>(player.GetOfflinePvPChallengeCount());
}
