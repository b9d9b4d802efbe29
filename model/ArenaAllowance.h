#pragma once
// Arena challenges: today's allowance is 5 plus the player's VIP extra challenges, on
// every screen that counts them and on the server.
#include <cstdint>

class CPlayer;

constexpr uint16_t ARENA_DAILY_CHALLENGES = 5;

// Today's allowance less the challenges used; negative when more were used.
int ArenaChallengesLeft(const CPlayer& player);
