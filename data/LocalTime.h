#pragma once
// The client's one notion of time: wall-clock milliseconds since the Unix epoch,
// and their local calendar fields. Every stored or sent time stamp is such a count.
#include <cstdint>

struct SDateTime
{
    int32_t Year = 0; // full year, e.g. 2015
    uint8_t Month = 0; // 1 to 12
    uint8_t Day = 0; // 1 to 31
    uint8_t Weekday = 0; // 0 = Sunday
    uint8_t Hour = 0;
    uint8_t Minute = 0;
    uint8_t Second = 0; // 0 to 60
    uint16_t Millisecond = 0;
};

uint64_t GetLocalTime();
// Safe on any thread: the conversion keeps no shared state.
void LocalTimeToDateTime(uint64_t ms, SDateTime& out);
