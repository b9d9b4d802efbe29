#pragma once
// One row of the enemy tables: what an enemy is, what it gives and what it drops.
#include "data/ECharAttribute.h"
#include "model/SDropGroup.h"

#include <cstdint>
#include <string>

struct SEnemyData
{
    uint16_t ID = 0;
    std::string Name;
    std::string HeadPicture; // the full path of the head picture layout
    uint16_t Level = 0;
    // Base values in attribute order; the tables set only a few, the rest stay 0.
    int32_t Attrs[CHAR_ATTR_COUNT] = {};
    uint32_t Money = 0;
    uint32_t Experience = 0;
    uint32_t Achievement = 0;
    // Absolute: every entry has its own chance.
    SDropGroup Drops;
};
