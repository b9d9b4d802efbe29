/*
 * Takes the wall clock from gettimeofday and splits a count with localtime_r, which fills the
 * caller's buffer.
 */
#include "data/LocalTime.h"

#include <ctime>
#include <sys/time.h>

uint64_t GetLocalTime()
{
    timeval tv {};
    gettimeofday(&tv, nullptr);
    // Seconds are widened before the multiplication, so a 32-bit time_t cannot overflow; 1 s and
    // 234567 us give 1234.
    const int64_t ms = static_cast<int64_t>(tv.tv_sec) * 1000 + static_cast<int64_t>(tv.tv_usec) / 1000;
    return static_cast<uint64_t>(ms);
}

void LocalTimeToDateTime(uint64_t ms, SDateTime& out)
{
    const time_t seconds = static_cast<time_t>(ms / 1000);
    tm local {};
    if (localtime_r(&seconds, &local) == nullptr) {
        // A count far beyond any calendar the platform knows: no fields to give.
        out = SDateTime();
        return;
    }
    // tm_year counts from 1900 and tm_mon from 0.
    out.Year = local.tm_year + 1900;
    out.Month = static_cast<uint8_t>(local.tm_mon + 1);
    out.Day = static_cast<uint8_t>(local.tm_mday);
    out.Weekday = static_cast<uint8_t>(local.tm_wday);
    out.Hour = static_cast<uint8_t>(local.tm_hour);
    out.Minute = static_cast<uint8_t>(local.tm_min);
    out.Second = static_cast<uint8_t>(local.tm_sec);
    // The seconds passed on lost this remainder.
    out.Millisecond = static_cast<uint16_t>(ms % 1000);
}
