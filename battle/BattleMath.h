#pragma once
// Integer steps of the battle rules that must wrap as the server's 32-bit
// arithmetic does instead of being undefined on outside values.
#include <cstdint>

inline int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrapNeg(int32_t a)
{
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}
