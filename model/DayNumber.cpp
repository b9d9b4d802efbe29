/*
 * Compares the day number of a time stamp with that of now.
 */
#include "model/DayNumber.h"

#include "data/LocalTime.h"

bool IsToday(uint64_t ms)
{
    return DayNumber(ms) == DayNumber(GetLocalTime());
}
