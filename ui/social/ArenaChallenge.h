#pragma once
// Starting an arena challenge from outside the arena screen: today's allowance is 5
// plus the player's VIP extra challenges, as the arena screen counts it.
#include <cstdint>

class CPlayer;

constexpr uint16_t ARENA_DAILY_CHALLENGES = 5;

// Sends the challenge against target, or shows "pvp_query_fail_not_enough_count" and
// sends nothing once today's allowance is used up.
void StartArenaChallenge(CPlayer& player, uint32_t target);
