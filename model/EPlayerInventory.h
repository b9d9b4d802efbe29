#pragma once
// The player's three inventories, by id.
enum EPlayerInventory
{
    PLAYER_INVENTORY_GOODS = 0, // grows as needed and closes its gaps
    PLAYER_INVENTORY_EQUIPMENT = 1, // 40 slots, extendable
    PLAYER_INVENTORY_PET = 2, // 10 slots
    PLAYER_INVENTORY_COUNT = 3
};
