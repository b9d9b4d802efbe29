#pragma once
// Truncation toward zero of single-precision results. Table factors and server
// values are outside data, so a result outside the target range saturates (NaN
// gives 0) instead of being undefined; in range it is the plain C conversion.
#include <cstdint>

inline int32_t TruncToInt32(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483648.f)
        return INT32_MAX;
    if (v <= -2147483648.f)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Negative results become 0.
inline uint32_t TruncToUint32(float v)
{
    if (!(v > 0.f))
        return 0;
    if (v >= 4294967296.f)
        return UINT32_MAX;
    return static_cast<uint32_t>(v);
}
