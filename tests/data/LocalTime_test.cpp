/*
 * Checks the clock reading and the split of epoch milliseconds into calendar fields. A guard
 * object sets the TZ variable for the length of a test, so the expected fields do not depend on
 * the machine's own zone. The clock test needs no guard, because it compares plain counts of
 * milliseconds since 1970.
 */
#include "data/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/time.h>

namespace {

// Pins the process's time zone for one test and restores it afterwards.
class CTimeZone
{
public:
    explicit CTimeZone(const char* tz)
    {
        const char* old = std::getenv("TZ");
        // An unset TZ and an empty one are different settings, so m_Had records which it was. The
        // text is copied before setenv runs, which may invalidate the pointer from getenv.
        m_Had = old != nullptr;
        if (m_Had)
            m_Old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~CTimeZone()
    {
        if (m_Had)
            setenv("TZ", m_Old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_Had = false;
    std::string m_Old;
};

// Months and days count from 1 and weekdays from Sunday as 0: 1 January 1970 was a Thursday, hence
// 4.
struct DateCase
{
    uint64_t ms;
    int year, month, day, weekday, hour, minute, second, millisecond;
};

TEST(LocalTimeTest, SplitsMillisecondsIntoUtcCalendarFields)
{
    CTimeZone utc("UTC");
    const DateCase cases[] = {
        { 0, 1970, 1, 1, 4, 0, 0, 0, 0 }, { 1999, 1970, 1, 1, 4, 0, 0, 1, 999 },
        { 1700000000123ull, 2023, 11, 14, 2, 22, 13, 20, 123 },
        { 951825600000ull, 2000, 2, 29, 2, 12, 0, 0, 0 }, // leap day
        { 4102444799999ull, 2099, 12, 31, 4, 23, 59, 59, 999 }, // past 2038
    };
    for (const DateCase& c : cases) {
        SDateTime d;
        LocalTimeToDateTime(c.ms, d);
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(d.Year, c.year);
        EXPECT_EQ(d.Month, c.month);
        EXPECT_EQ(d.Day, c.day);
        EXPECT_EQ(d.Weekday, c.weekday);
        EXPECT_EQ(d.Hour, c.hour);
        EXPECT_EQ(d.Minute, c.minute);
        EXPECT_EQ(d.Second, c.second);
        EXPECT_EQ(d.Millisecond, c.millisecond);
    }
}

TEST(LocalTimeTest, AppliesTheLocalTimeZone)
{
    CTimeZone tz("JST-9"); // UTC + 9 hours, no daylight saving
    SDateTime d;
    LocalTimeToDateTime(0, d);
    EXPECT_EQ(d.Year, 1970);
    EXPECT_EQ(d.Day, 1);
    EXPECT_EQ(d.Hour, 9);
    EXPECT_EQ(d.Weekday, 4);
}

TEST(LocalTimeTest, ReadsTheWallClockInMilliseconds)
{
    timeval before {};
    gettimeofday(&before, nullptr);
    const uint64_t now = GetLocalTime();
    const uint64_t again = GetLocalTime();
    timeval after {};
    gettimeofday(&after, nullptr);
    // The integer division drops whatever is below a millisecond, so 1999 microseconds count as 1.
    const uint64_t lo = static_cast<uint64_t>(before.tv_sec) * 1000 + before.tv_usec / 1000;
    const uint64_t hi = static_cast<uint64_t>(after.tv_sec) * 1000 + after.tv_usec / 1000;
    EXPECT_GE(now, lo);
    EXPECT_LE(again, hi);
    EXPECT_LE(now, again);
}

} // namespace
