/*
 * Looks up a dungeon's table rows, with the last entry as the fallback.
 */
#include "data/SDailyBattleData.h"

const SDailyBattleData::SLevelData* SDailyBattleData::GetLevelData(unsigned short level) const
{
    if (Levels.empty())
        return nullptr;
    for (const SLevelData& band : Levels) {
        if (band.LvMin <= level && level <= band.LvMax)
            return &band;
    }
    // Also reached by a level below the first band or in a gap.
    return &Levels.back();
}

unsigned short SDailyBattleData::GetVipBattleCount(unsigned short vip) const
{
    if (VipCounts.empty())
        return 0;
    if (vip < VipCounts.size())
        return VipCounts[vip];
    return VipCounts.back();
}
