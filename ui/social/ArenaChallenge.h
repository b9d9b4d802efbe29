#pragma once
// Arena challenges: today's allowance is 5 plus the player's VIP extra challenges, on
// every screen that counts them.
#include <cstdint>

class CPlayer;

constexpr uint16_t ARENA_DAILY_CHALLENGES = 5;

// Today's allowance less the challenges used; negative when more were used.
int ArenaChallengesLeft(const CPlayer& player);
// The challenge request against target, unchecked: the server decides.
void SendArenaChallenge(CPlayer& player, uint32_t target);
// Sends the challenge against target, or shows "pvp_query_fail_not_enough_count" and
// sends nothing once today's allowance is used up.
void StartArenaChallenge(CPlayer& player, uint32_t target);
