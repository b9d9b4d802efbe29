#pragma once
// What the character-creation answer hands to CPlayer::Init.
#include <cstdint>

struct SPlayerCreateContext
{
    uint64_t m_nPlayerID = 0; // the answer's 32-bit id, widened
    char m_szName[23] = {}; // from the server: read it with GetFixedText
    uint16_t m_nWorkID = 0;
};
