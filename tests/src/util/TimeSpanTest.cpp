/*
 * Pins down a time span held as a signed 64-bit count of ticks, 10'000'000 to the second: how it
 * is built, split into components, scaled and written as text. Most of it is tables of cases run
 * in a loop, with SCOPED_TRACE naming the failing row. The exception type tells the kind of
 * failure: out_of_range from constructors, overflow_error from arithmetic and conversion,
 * invalid_argument for NaN and FormatException for a malformed format.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "src/util/CultureInfo.h"
#include "src/util/FormatException.h"
#include "src/util/TimeSpan.h"

namespace Quillmere {
namespace {

// 10'000 ticks, the grain to which the From functions round.
constexpr std::int64_t Ms = TimeSpan::TicksPerMillisecond;

TEST(TimeSpanTest, ComponentsCarryTheSignOfTheSpan) {
    struct Case {
        TimeSpan span;
        std::int64_t ticks;
        int days, hours, minutes, seconds, milliseconds;
    };
    // One argument means ticks, three mean hours, minutes and seconds, four put days in front and
    // five add milliseconds. Parts may differ in sign or exceed their unit, since the total is
    // what counts: 1 hour and -30 minutes make 30 minutes, and 25 hours read back as 1 day and 1
    // hour.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4, 5), 937'840'050'000, 1, 2, 3, 4, 5},
        {TimeSpan(-1, -2, -3, -4, -5), -937'840'050'000, -1, -2, -3, -4, -5},
        {TimeSpan(1, -30, 0), 30 * TimeSpan::TicksPerMinute, 0, 0, 30, 0, 0},
        {TimeSpan(0, 25, 0, 0), 25 * TimeSpan::TicksPerHour, 1, 1, 0, 0, 0},
        {TimeSpan(-1), -1, 0, 0, 0, 0, 0},
        {TimeSpan::MinValue, INT64_MIN, -10'675'199, -2, -48, -5, -477},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(c.span.Ticks(), c.ticks);
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpanTest, TotalsOfANegativeSpan) {
    const TimeSpan span = TimeSpan::FromHours(-1.5);
    EXPECT_EQ(span.Hours(), -1);
    EXPECT_EQ(span.Minutes(), -30);
    // A component is one part of the split span, while a total expresses the whole span in one
    // unit: -1.5 hours / 24 = -0.0625 days.
    EXPECT_DOUBLE_EQ(span.TotalDays(), -0.0625);
    EXPECT_DOUBLE_EQ(span.TotalHours(), -1.5);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), -90);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), -5400);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), -5'400'000);
}

TEST(TimeSpanTest, ConstructorsRejectTotalsOutsideTheRange) {
    // INT_MAX hours come to about 7.7e19 ticks, beyond the 64-bit limit of about 9.2e18.
    EXPECT_THROW(TimeSpan(INT_MAX, 0, 0), std::out_of_range);
    EXPECT_THROW(TimeSpan(INT_MIN, 0, 0, 0), std::out_of_range);
    // The largest total in whole milliseconds. INT64_MAX lies 5'807 ticks above it, which the
    // division drops, so one more millisecond of 10'000 ticks no longer fits.
    EXPECT_EQ(TimeSpan(10'675'199, 2, 48, 5, 477).Ticks(), INT64_MAX / Ms * Ms);
    EXPECT_THROW(TimeSpan(10'675'199, 2, 48, 5, 478), std::out_of_range);
}

TEST(TimeSpanTest, FromDoublesRoundToTheNearestMillisecondAwayFromZero) {
    struct Case {
        TimeSpan (*from)(double);
        double value;
        std::int64_t ticks;
    };
    // 1.0004 seconds are 1000.4 ms and become 1000, while 1.0005 become 1001. Ties move away from
    // zero on both sides, so -0.5 ms gives -1 ms.
    const Case cases[] = {
        {TimeSpan::FromSeconds, 1.0004, 10'000'000},
        {TimeSpan::FromSeconds, 1.0005, 10'010'000},
        {TimeSpan::FromSeconds, -1.0005, -10'010'000},
        {TimeSpan::FromMilliseconds, 0.4, 0},
        {TimeSpan::FromMilliseconds, -0.5, -Ms},
        {TimeSpan::FromMilliseconds, 2.5, 3 * Ms},
        {TimeSpan::FromMinutes, 1e-7, 0},
        {TimeSpan::FromHours, -2.25, -81'000'000'000},
        {TimeSpan::FromDays, 1.5, 1'296'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.from(c.value).Ticks(), c.ticks);
    }
    // The limit is a little over 10'675'199 days. An infinity counts as overflow, whereas NaN is
    // an invalid argument.
    EXPECT_THROW(TimeSpan::FromDays(1.1e7), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromMilliseconds(-std::numeric_limits<double>::infinity()),
                 std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
}

TEST(TimeSpanTest, ArithmeticStopsAtTheEndsOfTheRange) {
    EXPECT_EQ((TimeSpan(0, 2, 0) - TimeSpan(0, 0, 90)).Ticks(), 30 * TimeSpan::TicksPerSecond);
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
    EXPECT_EQ(-TimeSpan(5), TimeSpan(-5));
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), std::overflow_error);
    // The range reaches one tick further below zero than above it, so the minimum has no positive
    // counterpart.
    EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), std::overflow_error);
    EXPECT_LT(TimeSpan(-1), TimeSpan::Zero);
}

TEST(TimeSpanTest, ScalingRoundsTiesToEven) {
    // Ties go to the even tick, unlike in the From functions: 1.5 gives 2, 2.5 also gives 2 and
    // 3.5 gives 4.
    EXPECT_EQ(TimeSpan(3) * 0.5, TimeSpan(2));
    EXPECT_EQ(TimeSpan(5) * 0.5, TimeSpan(2));
    EXPECT_EQ(0.5 * TimeSpan(7), TimeSpan(4));
    EXPECT_EQ(TimeSpan(10) / 4.0, TimeSpan(2));
    EXPECT_EQ(TimeSpan::FromHours(3) / 2.0, TimeSpan(1, 30, 0));
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(1) / TimeSpan::FromMinutes(1), 60.0);
    // INT64_MAX has no exact double and rounds up to 2^63, one past the range, yet scaling by 1.0
    // must return it without throwing.
    EXPECT_EQ(TimeSpan::MaxValue * 1.0, TimeSpan::MaxValue);
    EXPECT_THROW(TimeSpan::MaxValue * 2.0, std::overflow_error);
    EXPECT_THROW(TimeSpan(1) / 0.0, std::overflow_error);
    EXPECT_THROW(TimeSpan(1) * std::nan(""), std::invalid_argument);
}

TEST(TimeSpanTest, TextForms) {
    struct Case {
        TimeSpan span;
        const char* format;
        const char* expected;
    };
    // Serves the custom patterns, where the number of letters sets the padding, % introduces a
    // single letter, and a backslash or quotes mark literal text. F drops trailing zeros where f
    // keeps them, so a zero fraction leaves "04.". Custom patterns write no sign.
    const TimeSpan parts(1, 2, 3, 4, 567);
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4), "c", "1.02:03:04"},
        {TimeSpan(1, 2, 3, 4), "g", "1:2:03:04"},
        {TimeSpan(1, 2, 3, 4), "G", "1:02:03:04.0000000"},
        {TimeSpan::FromMilliseconds(1500), "c", "00:00:01.5000000"},
        {TimeSpan::FromMilliseconds(1500), "g", "0:00:01.5"},
        {TimeSpan::FromMilliseconds(1500), "G", "0:00:00:01.5000000"},
        {TimeSpan(0, 0, -5), "c", "-00:00:05"},
        {TimeSpan(0, 0, -5), "g", "-0:00:05"},
        {TimeSpan(0, 0, -5), "G", "-0:00:00:05.0000000"},
        {TimeSpan(1), "", "00:00:00.0000001"},
        {TimeSpan::MaxValue, "c", "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue, "c", "-10675199.02:48:05.4775808"},
        {parts, "hh\\:mm\\:ss", "02:03:04"},
        {parts, "d\\.hh\\:mm", "1.02:03"},
        {parts, "dddd", "0001"},
        {parts, "%h", "2"},
        {parts, "%m", "3"},
        {parts, "fff", "567"},
        {parts, "ffff", "5670"},
        {parts, "FFFFF", "567"},
        {TimeSpan(0, 0, 4), "ss\\.FFF", "04."},
        {parts, "'elapsed 'mm", "elapsed 03"},
        {parts, "\"m:\"m", "m:3"},
        {-parts, "hh\\:mm", "02:03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.span.ToString(c.format, CultureInfo::InvariantCulture()), c.expected);
        // Both cultures use a point for decimals, so one expected text serves both.
        EXPECT_EQ(c.span.ToString(c.format, CultureInfo::EnUS()), c.expected);
    }
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
}

TEST(TimeSpanTest, MalformedFormatsThrow) {
    // Among the causes are too many letters for a component, separators without a backslash or
    // quotes, a % with nothing to apply to, an unclosed quote and a trailing backslash. C fails
    // although c is valid, so case matters.
    for (const char* format : {"hhh", "hh:mm", "'elapsed' mm", "ffffffff", "ddddddddd", "%", "mm%%",
                               "'abc", "hh\\", "x", "C"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(TimeSpan(1, 2, 3).ToString(format, CultureInfo::InvariantCulture()),
                     FormatException);
    }
}

}  // namespace
}  // namespace Quillmere
