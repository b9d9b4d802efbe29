/*
 * Reads the player summary through the base constructor, then the floor value that follows it.
 */
#include "protocol/PlayerGroupBattleRanking.h"

PlayerGroupBattleRanking::PlayerGroupBattleRanking(IBufReader& reader)
    : SPlayerInfoData(reader)
{
    reader.Read(m_nTiankongtaLevel);
}
