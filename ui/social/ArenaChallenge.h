#pragma once
// Arena challenges sent from the screens, within today's allowance.
#include "model/ArenaAllowance.h"

#include <cstdint>

class CPlayer;

// The challenge request against target, unchecked: the server decides.
void SendArenaChallenge(CPlayer& player, uint32_t target);
// Sends the challenge against target, or shows "pvp_query_fail_not_enough_count" and
// sends nothing once today's allowance is used up.
void StartArenaChallenge(CPlayer& player, uint32_t target);
