#pragma once
#include <cstdint>

#include "CommonFile/SRand.h"

// The generator's state after n draws from state s, for checking draw counts.
inline uint32_t StateAfter(uint32_t s, int n)
{
    SRand r;
    r.m_State = s;
    for (int i = 0; i < n; ++i)
        r.Rand();
    return r.m_State;
}
