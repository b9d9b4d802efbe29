#pragma once

#include <cstddef>
#include <cstdint>

// The 6-byte address of one item inside requests and answers.
// - place 0 is a bag: Container is the inventory id (0 goods, 1 equipment, 2 pets) and
//   Position the slot in it;
// - any other place is worn: Container is the equipment slot 0 to 9 (item type minus 4)
//   and Position the position of the wearing pet in the pet inventory, or a position that
//   names no pet for the player's own equipment.
// Both bytes of padding go out as 0; resolving an address is the player model's work.
struct SPropID
{
    uint8_t Place = 0;
    uint8_t Pad0 = 0;
    uint8_t Container = 0;
    uint8_t Pad1 = 0;
    uint16_t Position = 0;

    static constexpr uint8_t NO_INVENTORY = 255;
    // Also "worn by the player".
    static constexpr uint16_t NO_POSITION = 65535;
};

static_assert(sizeof(SPropID) == 6 && alignof(SPropID) == 2, "six bytes, aligned to 2");
static_assert(offsetof(SPropID, Container) == 2 && offsetof(SPropID, Position) == 4, "item address layout");
