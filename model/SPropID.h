#pragma once
// The 6-byte address of one item in requests and answers. Padding travels as 0.
#include <cstddef>
#include <cstdint>

struct SPropID
{
    uint8_t Place = 0; // 0 in a bag, non-zero worn
    uint8_t Pad0 = 0;
    uint8_t Container = 0; // bag: inventory id; worn: equipment slot (type - 4)
    uint8_t Pad1 = 0;
    uint16_t Position = 0; // bag: slot; worn: the wearing pet's slot, or a value naming no pet

    static constexpr uint8_t NO_INVENTORY = 255;
    static constexpr uint16_t NO_POSITION = 65535; // also "worn by the player"
};

static_assert(sizeof(SPropID) == 6, "SPropID is 6 bytes on the wire");
static_assert(alignof(SPropID) == 2, "SPropID is 2-aligned");
static_assert(offsetof(SPropID, Container) == 2 && offsetof(SPropID, Position) == 4, "SPropID layout");
