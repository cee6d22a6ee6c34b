/*
 * Checks the date type, which holds a count of 100 ns ticks since 1 January of year 1 together
 * with a kind. Tables of known dates are built from their parts and read back from ticks, then
 * moved by months, fractions and spans. Results that leave the years 1 to 9999 must throw
 * std::out_of_range instead of wrapping. Comparison looks at the ticks alone, so many checks
 * compare values of different kinds and test the kind separately.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "src/util/DateTime.h"

namespace Quillmere {
namespace {

// Dates are picked where the calendar is easy to get wrong. 1900 and 2100 are not leap years, so
// 31 December 1900 is day 365 and 1 March 2100 is day 60, while 31 December 2024 is day 366.
TEST(DateTimeTest, KnownDatesMapToTicksAndBack) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        std::int64_t ticks;
        DayOfWeek weekday;
        int dayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1900, 1, 1, 0, 0, 0, 0, 599'266'080'000'000'000, DayOfWeek::Monday, 1},
        {1900, 12, 31, 0, 0, 0, 0, 599'580'576'000'000'000, DayOfWeek::Monday, 365},
        {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 12, 0, 0, 0, 630'874'224'000'000'000, DayOfWeek::Tuesday, 60},
        {2024, 1, 1, 0, 0, 0, 0, 638'396'640'000'000'000, DayOfWeek::Monday, 1},
        {2024, 2, 29, 23, 59, 59, 999, 638'448'479'999'990'000, DayOfWeek::Thursday, 60},
        {2024, 12, 31, 0, 0, 0, 0, 638'712'000'000'000'000, DayOfWeek::Tuesday, 366},
        {2100, 3, 1, 0, 0, 0, 0, 662'431'392'000'000'000, DayOfWeek::Monday, 60},
        {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const DateTime built(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(built.Ticks(), c.ticks);
        // Reading starts from the tick count in the table and not from the built value, so errors
        // in the two directions cannot cancel out.
        const DateTime read(c.ticks);
        EXPECT_EQ(read.Year(), c.year);
        EXPECT_EQ(read.Month(), c.month);
        EXPECT_EQ(read.Day(), c.day);
        EXPECT_EQ(read.Hour(), c.hour);
        EXPECT_EQ(read.Minute(), c.minute);
        EXPECT_EQ(read.Second(), c.second);
        EXPECT_EQ(read.Millisecond(), c.millisecond);
        EXPECT_EQ(read.DayOfWeek(), c.weekday);
        EXPECT_EQ(read.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(read.Date(), DateTime(c.year, c.month, c.day));
        EXPECT_EQ(read.TimeOfDay(), TimeSpan(0, c.hour, c.minute, c.second, c.millisecond));
    }
    // The largest value is the last tick of the last day. It lies 9'999 ticks after the final
    // table entry, which stops at whole milliseconds.
    EXPECT_EQ(DateTime::MaxValue.Ticks(),
              DateTime(9999, 12, 31).Ticks() + TimeSpan::TicksPerDay - 1);
}

// A year divisible by 4 is a leap year, except for centuries not divisible by 400: 1900 and 2100
// are not, 2000 and 2400 are.
TEST(DateTimeTest, LeapYearsFollowTheGregorianRule) {
    struct Case {
        int year;
        bool leap;
    };
    for (const Case& c : {Case{1900, false}, Case{2000, true}, Case{2023, false}, Case{2024, true},
                          Case{2100, false}, Case{2400, true}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap);
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28);
    }
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
}

// Each row has one part just outside its range. The day is checked against the real length of the
// month, so 29 February fails in 2023 and 1900, and 31 April fails in any year.
TEST(DateTimeTest, ConstructorsRejectComponentsOutsideTheCalendar) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0},       {10000, 1, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0},   {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 32, 0, 0, 0, 0},
        {2023, 2, 29, 0, 0, 0, 0},   {1900, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute
                     << ':' << c.second << '.' << c.millisecond);
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                     std::out_of_range);
    }
    // The explicit 64-bit type selects the constructor that takes ticks. Zero is the smallest
    // count it accepts.
    EXPECT_THROW(DateTime(std::int64_t{-1}), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    try {
        DateTime(2024, 2, 30);
        FAIL();
    } catch (const std::out_of_range& e) {
        // The upper bound in the message is the length of the month in question, 29 for February
        // 2024, and not a fixed 31.
        EXPECT_STREQ(e.what(), "DateTime: day 30 is outside 1..29");
    }
}

// The month is moved first and the day cut to what the new month has. 31 May 2024 less 13 months
// is April 2023, which has 30 days, so the result is the 30th. The time of day is kept.
TEST(DateTimeTest, AddMonthsClampsTheDayToTheTargetMonth) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 31, 10, 20, 30), 1, DateTime(2024, 2, 29, 10, 20, 30)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
        {DateTime(2024, 5, 31), -13, DateTime(2023, 4, 30)},
        {DateTime(2000, 12, 15), 1, DateTime(2001, 1, 15)},
        {DateTime(2001, 1, 15), -1, DateTime(2000, 12, 15)},
        {DateTime(2024, 2, 29), -48, DateTime(2020, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected);
    }
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddYears(-1), std::out_of_range);
    // 200'000 months are more than 16'000 years, so the sum leaves the calendar by far rather than
    // by one month.
    EXPECT_THROW(DateTime::MinValue.AddMonths(200'000), std::out_of_range);
}

// A fractional amount is turned into milliseconds and rounded, with halves going away from zero:
// 0.5 ms becomes 1 ms, and -1.0005 s is -1000.5 ms and becomes -1001. AddTicks takes whole ticks
// and is not rounded.
TEST(DateTimeTest, AddingDoublesRoundsToMilliseconds) {
    const DateTime start(2024, 1, 1, 12, 0, 0);
    struct Case {
        DateTime result;
        std::int64_t deltaTicks;
    };
    const Case cases[] = {
        {start.AddMilliseconds(0.4), 0},
        {start.AddMilliseconds(0.5), TimeSpan::TicksPerMillisecond},
        {start.AddSeconds(-1.0005), -1001 * TimeSpan::TicksPerMillisecond},
        {start.AddMinutes(1.5), 90 * TimeSpan::TicksPerSecond},
        {start.AddHours(-13), -13 * TimeSpan::TicksPerHour},
        {start.AddDays(1.5), 36 * TimeSpan::TicksPerHour},
        {start.AddTicks(7), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deltaTicks);
        EXPECT_EQ((c.result - start).Ticks(), c.deltaTicks);
    }
    // The whole calendar has 3'652'059 days, so four million do not fit from any start.
    EXPECT_THROW(start.AddDays(4e6), std::out_of_range);
    // NaN compares false with every bound, so a plain range check written the wrong way round
    // would let it through.
    EXPECT_THROW(start.AddHours(std::nan("")), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), std::out_of_range);
    EXPECT_THROW(start + TimeSpan::MaxValue, std::out_of_range);
}

TEST(DateTimeTest, ArithmeticKeepsTheKindAndComparisonIgnoresIt) {
    const DateTime utc(2024, 3, 1, 6, 0, 0, DateTimeKind::Utc);
    // February 2024 has 29 days, so 1 February to 1 March at 06:00 is 29 days and 6 hours.
    EXPECT_EQ(utc - DateTime(2024, 2, 1), TimeSpan(29, 6, 0, 0));
    EXPECT_EQ((utc + TimeSpan(1, 0, 0)).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.AddMonths(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local), utc);
    // A single tick decides the order although the kinds differ; no conversion between local time
    // and UTC takes place.
    EXPECT_LT(utc, DateTime(utc.Ticks() + 1, DateTimeKind::Local));
}

TEST(DateTimeTest, UnixSecondsCountFromTheEpochInUtc) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'704'067'200), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(-62'135'596'800), DateTime::MinValue);
    // One second after the last representable one, 253'402'300'799, which the final check of this
    // test reaches.
    EXPECT_THROW(DateTime::FromUnixSeconds(253'402'300'800), std::out_of_range);
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToUnixSeconds(), 1'704'067'200);
    // Half a second before the epoch is -0.5 s and must round down to -1. Cutting towards zero
    // would give 0 and merge it with the first second after the epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue, DateTimeKind::Utc).ToUnixSeconds(),
              253'402'300'799);
}

TEST(DateTimeTest, UtcNowReadsTheSystemClock) {
    // Converts a system time to ticks in the test itself, independently of UtcNow(): nanoseconds
    // since 1970 divided by 100, added to the ticks of the epoch.
    const auto ticksOf = [](std::chrono::system_clock::time_point t) {
        return DateTime::UnixEpochTicks +
               std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count() /
                   100;
    };
    const std::int64_t before = ticksOf(std::chrono::system_clock::now());
    const DateTime now = DateTime::UtcNow();
    const std::int64_t after = ticksOf(std::chrono::system_clock::now());
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    // The two readings enclose the call, so equality must be allowed on both sides: all three may
    // fall within the same tick.
    EXPECT_LE(before, now.Ticks());
    EXPECT_LE(now.Ticks(), after);
}

}  // namespace
}  // namespace Quillmere
