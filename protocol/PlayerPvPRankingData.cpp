/*
 * Reads the summary through the base constructor, then steps over 3 * 4 = 12 bytes so that a
 * following list entry starts at its own id.
 */
#include "protocol/PlayerPvPRankingData.h"

PlayerPvPRankingData::PlayerPvPRankingData(IBufReader& reader)
    : SPlayerInfoData(reader)
{
    reader.Read(nullptr, 3 * sizeof(unsigned int));
}
