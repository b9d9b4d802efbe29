#pragma once
// One guild level (row n = guild level n).
#include <cstdint>

struct SConsortia
{
    uint8_t Level = 0;
    uint8_t MemberLimit = 0;
    // Carried by the sign-in request for the guild's current level.
    int32_t SignIn1 = 0;
    uint32_t SignIn2 = 0;
    uint32_t SignIn3 = 0;
    int32_t SignIn4 = 0;
    uint16_t ExpRequired = 0;
};
