/*
 * Reads the player summary through the base constructor, then the ranking value that follows it.
 */
#include "protocol/PlayerRankingData.h"

PlayerRankingData::PlayerRankingData(IBufReader& reader)
    : SPlayerInfoData(reader)
{
    reader.Read(m_nRanking);
}
