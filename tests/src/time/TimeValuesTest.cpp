// Duration display, stored durations, tunable settings and the scope timer's log line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/time/FloatSetting.h"
#include "src/time/IntSetting.h"
#include "src/time/TimeFormatter.h"
#include "src/time/TimeSpanSerializable.h"

namespace Quillmere {
namespace {

struct FormatCase {
    TimeSpan span;
    const char* expected;
};

TEST(TimeValuesFormatter, DefaultFormatsPickTheLargestNonZeroUnit) {
    // Three arguments are hours, minutes and seconds; a fourth in front is days. 26 hours are 1.08
    // total days and show as "1 days", while 59:59 is still under an hour and keeps the minute
    // form, which zero uses too. The sign does not change which unit is picked.
    const std::vector<FormatCase> cases = {
        {TimeSpan(1, 2, 0, 0), "1 days"},
        {TimeSpan(5, 30, 0), "6 hours"},  // 5.5 total hours, half away from zero
        {TimeSpan(4, 29, 0), "4 hours"},
        {TimeSpan(0, 1, 5), "1:05"},
        {TimeSpan::Zero, "0:00"},
        {TimeSpan(0, 59, 59), "59:59"},
        {-TimeSpan(1, 2, 0, 0), "-1 days"},
        {-TimeSpan(2, 0, 0), "-2 hours"},
    };
    const TimeFormatter formatter;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.span.ToString());
        EXPECT_EQ(formatter.Format(c.span), c.expected);
    }
}

TEST(TimeValuesFormatter, EditedFormatsReceiveTheSixValuesInOrder) {
    TimeFormatter formatter;
    // The six values are days, hours, total hours, minutes, total minutes and seconds. For 1 day
    // 2:03:04 the totals are 26.05 hours and 1563.07 minutes, shown as 26 and 1563; further down,
    // 42:31 is 42.52 minutes and rounds up to 43.
    formatter.formatDays = "{0}|{1}|{2:0}|{3}|{4:0}|{5}";
    formatter.formatHours = "{1}h {3:00}m";
    formatter.formatSeconds = "{4:0} min";
    EXPECT_EQ(formatter.Format(TimeSpan(1, 2, 3, 4)), "1|2|26|3|1563|4");
    EXPECT_EQ(formatter.Format(TimeSpan(3, 7, 0)), "3h 07m");
    EXPECT_EQ(formatter.Format(TimeSpan(0, 42, 31)), "43 min");
}

TEST(TimeValuesSerializable, ConstructorsStoreTicks) {
    struct Case {
        TimeSpanSerializable value;
        std::int64_t ticks;
    };
    // A floating-point argument is seconds, rounded to whole milliseconds: 1.0004 gives 1000 ms
    // and 1.0005 gives 1001 ms. An integer argument is minutes, so 2 is 120 s or 1,200,000,000
    // ticks, and writing 2 for 2.0 changes the meaning.
    const std::vector<Case> cases = {
        {TimeSpanSerializable(), 0},
        {TimeSpanSerializable(1.0004), 10'000'000},
        {TimeSpanSerializable(1.0005), 10'010'000},
        {TimeSpanSerializable(-1.0005), -10'010'000},
        {TimeSpanSerializable(2), 1'200'000'000},
        {TimeSpanSerializable(-3), -1'800'000'000},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].value.ticks, cases[i].ticks);
    }
}

TEST(TimeValuesSerializable, ConvertsToAndFromDurationsKeepingTicks) {
    // The 7 extra ticks are less than a millisecond, so a round trip that went through
    // milliseconds would fail the comparison.
    const TimeSpan span = TimeSpan(1, 2, 3, 4, 5) + TimeSpan::FromTicks(7);
    TimeSpanSerializable stored = span;
    EXPECT_EQ(stored.ticks, span.Ticks());
    const TimeSpan back = stored;
    EXPECT_EQ(back, span);

    stored.SetSpan(TimeSpan(0, 0, 90));
    EXPECT_EQ(stored.Span(), TimeSpan(0, 1, 30));
    EXPECT_FLOAT_EQ(stored.Seconds(), 90.0f);
    EXPECT_FLOAT_EQ(TimeSpanSerializable(2.5).Seconds(), 2.5f);
}

TEST(TimeValuesSettings, FloatStartIsClampedWhileTheConversionGivesItRaw) {
    // The arguments are start, minimum and maximum, so the start of 5 lies above the range and
    // only Start() pulls it down to 2.
    const FloatSetting setting(5, 0, 2);
    EXPECT_FLOAT_EQ(setting.Start(), 2.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(setting), 5.0f);

    // The default range is 0 to 0 around a raw start of 1, which is why the two readings differ
    // even here.
    const FloatSetting defaults;
    EXPECT_FLOAT_EQ(defaults.Start(), 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(defaults), 1.0f);
    EXPECT_FLOAT_EQ(defaults.Min(), 0.0f);
    EXPECT_FLOAT_EQ(defaults.Max(), 0.0f);
}

TEST(TimeValuesSettings, FloatGetLerpIsTheClampedPositionInTheRange) {
    // The position is (value - min) / (max - min), so 5 gives (5 - 2) / (6 - 2) = 0.75. The start
    // of 3 plays no part.
    const FloatSetting setting(3, 2, 6);
    EXPECT_FLOAT_EQ(setting.GetLerp(2), 0.0f);
    EXPECT_FLOAT_EQ(setting.GetLerp(5), 0.75f);
    EXPECT_FLOAT_EQ(setting.GetLerp(6), 1.0f);
    EXPECT_FLOAT_EQ(setting.GetLerp(0), 0.0f);
    EXPECT_FLOAT_EQ(setting.GetLerp(9), 1.0f);
}

TEST(TimeValuesSettings, IntConvertsToItsRawStartAndClampsIntoItsRange) {
    const IntSetting setting(7, -1, 5);
    EXPECT_EQ(static_cast<int>(setting), 7);
    EXPECT_EQ(setting.Min(), -1);
    EXPECT_EQ(setting.Max(), 5);
    EXPECT_EQ(setting.Clamp(9), 5);
    EXPECT_EQ(setting.Clamp(-4), -1);
    // The default raw start is 0 here, unlike the 1 of a default FloatSetting.
    EXPECT_EQ(static_cast<int>(IntSetting()), 0);
}

}  // namespace
}  // namespace Quillmere
