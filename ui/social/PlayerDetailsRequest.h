#pragma once
// Asking the server for another player's details, which the details panel shows when
// they arrive. Nothing is asked for player id 0 (nobody) or for the player's own id.
#include <cstdint>

void RequestOtherPlayerDetails(uint32_t playerID);
