#pragma once
// One daily dungeon type: the enemy run per level band, the free runs per VIP
// level and the ticket item for further runs.
#include <cstdint>
#include <string>
#include <vector>

struct SDailyBattleData
{
    struct SLevelData
    {
        uint16_t LvMin = 0;
        uint16_t LvMax = 0;
        uint16_t EnemyMin = 0; // the run fights EnemyMin .. EnemyMax
        uint16_t EnemyMax = 0;
    };

    uint8_t Type = 0;
    std::string Name;
    std::vector<SLevelData> Levels;
    std::vector<uint16_t> VipCounts; // free runs per day by VIP level
    uint16_t Material = 0;

    // The first band holding the level, else the last; null without bands
    // (the dungeon is then unavailable).
    const SLevelData* GetLevelData(unsigned short level) const;
    // The count of that VIP level, the last one past the end; 0 without counts.
    unsigned short GetVipBattleCount(unsigned short vip) const;
};
