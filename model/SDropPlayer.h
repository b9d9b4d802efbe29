#pragma once
// What a drop needs to know of the player it drops for: the profession and level
// bounds of its entries, and the profession a condition of "the player's own"
// stands for. A drop without a player passes none.
#include <cstdint>

class CPlayer;

struct SDropPlayer
{
    uint16_t WorkID = 0;
    uint16_t Level = 0;

    // The profession and level of a player.
    static SDropPlayer Of(const CPlayer& player);
};
