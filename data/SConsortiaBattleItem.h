#pragma once
// The guild boss of one guild level.
#include <cstdint>
#include <string>

struct SConsortiaBattleItem
{
    uint8_t GuildLevel = 0;
    uint16_t BossLevel = 0;
    std::string Name;
    std::string Picture;
    // [1] is the boss's maximum HP, [2] is shown on the guild page.
    uint32_t Values[6] = {};
};
