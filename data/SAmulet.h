#pragma once
// One amulet level; bonuses are totals for the level.
#include <cstdint>
#include <string>

struct SAmulet
{
    uint16_t Level = 0;
    std::string Name;
    std::string Picture;
    uint16_t LevelRequired = 0; // player level
    uint16_t AccuracyBonus = 0;
    std::string Desc;
    uint16_t PrimaryBonus = 0; // each of the four primary attributes
    uint16_t ExpBonus = 0;
    uint32_t SmeltingRequired = 0;
    std::string EffectText;
};
