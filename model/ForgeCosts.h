#pragma once
// The costs of the forge operations: whether the player has a material or the
// money (with the refusal notice when not), and paying them. Materials always
// come from the goods bag.
#include <cstdint>

class CPlayer;

// True when the player has count of the item; an id of 0 needs nothing.
bool HasMaterial(CPlayer& player, uint16_t id, uint16_t count);
// As HasMaterial, writing "update_equip_reforg_lack_material" when not.
bool CheckMaterial(CPlayer& player, uint16_t id, uint16_t count);
// Money of at least amount, else the line "general_info_lack_coin".
bool CheckMoney(CPlayer& player, uint64_t amount);
// Nothing for an id of 0.
void ConsumeMaterial(CPlayer& player, uint16_t id, uint16_t count);
void PayMoney(CPlayer& player, uint64_t amount);
// One refusal line on the notice channel.
void ForgeNotice(const char* key);
