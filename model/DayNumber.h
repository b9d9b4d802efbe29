#pragma once
// Daily counters compare day numbers: a time in milliseconds divided by the length
// of a day. The clock counts from the epoch without a time zone, so the day turns at
// midnight UTC.
#include <cstdint>

constexpr uint64_t MS_PER_DAY = 86400000ull;

constexpr uint64_t DayNumber(uint64_t ms)
{
    return ms / MS_PER_DAY;
}

// True when ms falls on the same day as GetLocalTime().
bool IsToday(uint64_t ms);
