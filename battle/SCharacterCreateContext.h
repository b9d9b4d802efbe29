#pragma once
// The creation record of a fighter (152 bytes, zero-filled).
#include "data/ECharAttribute.h"

#include <cstdint>

struct SCharacterCreateContext
{
    unsigned char m_nType = 0;
    char m_szName[23] = {};
    unsigned short m_nProfession = 0;
    unsigned short m_nLevel = 0;
    int32_t m_nAttrs[CHAR_ATTR_COUNT] = {};
};
static_assert(sizeof(SCharacterCreateContext) == 152, "the creation record is 152 bytes");
