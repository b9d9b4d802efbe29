#pragma once
// The day a time stamp falls on: milliseconds since the epoch (GetLocalTime)
// divided by the length of a day, compared as 32-bit values.
#include <cstdint>

constexpr uint64_t MS_PER_DAY = 86400000;

inline uint32_t DayNumber(uint64_t ms)
{
    return static_cast<uint32_t>(ms / MS_PER_DAY);
}
