#pragma once
// What a drop needs to know of the player it drops for: the profession and level
// bounds of its entries, and the profession a condition of "the player's own"
// stands for. A drop without a player passes none.
#include <cstdint>

struct SDropPlayer
{
    uint16_t WorkID = 0;
    uint16_t Level = 0;
};
