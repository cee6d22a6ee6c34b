/*
 * Checks conversion between UTC and local DateTime values, and the offsets they print and parse,
 * against real zone rules. The fixture puts the process in Berlin time before each test; a test
 * that needs another zone switches before it converts or formats, because the zone is read at that
 * moment. DateTime equality compares the clock reading and not the kind, so kinds are checked
 * separately and UTC values are compared where two instants share one local reading.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "src/util/CultureInfo.h"
#include "src/util/DateTime.h"

namespace Quillmere {
namespace {

constexpr auto Utc = DateTimeKind::Utc;
constexpr auto Local = DateTimeKind::Local;

// Runs each test in a chosen zone and puts the process's TZ back afterwards.
class DateTimeZoneTest : public testing::Test {
protected:
    DateTimeZoneTest() {
        // Copied at once, since the pointer from getenv may go stale when setenv changes the
        // variable.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        UseZone("Europe/Berlin");
    }
    ~DateTimeZoneTest() override {
        // An unset TZ and an empty one are different states, so the variable is removed when there
        // was nothing to save.
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        // setenv changes only the environment; tzset makes the C library read TZ again.
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(DateTimeZoneTest, UtcToLocalAcrossBerlinClockChanges) {
    struct Case {
        DateTime utc;
        DateTime local;
        const char* offset;
    };
    // Berlin moves from +01:00 to +02:00 at 01:00 UTC on 31 March, so one second takes the local
    // reading from 01:59:59 to 03:00:00.
    const Case cases[] = {
        {DateTime(2024, 1, 15, 12, 0, 0, Utc), DateTime(2024, 1, 15, 13, 0, 0), "+01:00"},
        {DateTime(2024, 7, 15, 12, 0, 0, Utc), DateTime(2024, 7, 15, 14, 0, 0), "+02:00"},
        {DateTime(2024, 3, 31, 0, 59, 59, Utc), DateTime(2024, 3, 31, 1, 59, 59), "+01:00"},
        {DateTime(2024, 3, 31, 1, 0, 0, Utc), DateTime(2024, 3, 31, 3, 0, 0), "+02:00"},
        // Clocks go back at 01:00 UTC, so 02:00 to 03:00 local happens twice.
        {DateTime(2024, 10, 27, 0, 30, 0, Utc), DateTime(2024, 10, 27, 2, 30, 0), "+02:00"},
        {DateTime(2024, 10, 27, 1, 0, 0, Utc), DateTime(2024, 10, 27, 2, 0, 0), "+01:00"},
        {DateTime(2024, 10, 27, 1, 30, 0, Utc), DateTime(2024, 10, 27, 2, 30, 0), "+01:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.ToString("o"));
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(local.Kind(), Local);
        EXPECT_EQ(local.ToString("zzz"), c.offset);
        // 00:30 and 01:30 UTC on 27 October both read 02:30 locally, so the way back works only if
        // the converted value remembers which of the two it came from.
        const DateTime back = local.ToUniversalTime();
        EXPECT_EQ(back, c.utc);
        EXPECT_EQ(back.Kind(), Utc);
    }
}

TEST_F(DateTimeZoneTest, LocalTimesInSkippedAndRepeatedHours) {
    struct Case {
        DateTime local;
        DateTime utc;
    };
    const Case cases[] = {
        {DateTime(2024, 7, 15, 14, 0, 0, Local), DateTime(2024, 7, 15, 12, 0, 0)},
        // Skipped by the spring change: the summer offset applies.
        {DateTime(2024, 3, 31, 2, 30, 0, Local), DateTime(2024, 3, 31, 0, 30, 0)},
        // Repeated in autumn: a wall time with no history is the later, standard-time one.
        {DateTime(2024, 10, 27, 2, 30, 0, Local), DateTime(2024, 10, 27, 1, 30, 0)},
        {DateTime(2024, 10, 27, 3, 0, 0, Local), DateTime(2024, 10, 27, 2, 0, 0)},
        // Unspecified counts as local on the way to UTC.
        {DateTime(2024, 7, 15, 14, 0, 0), DateTime(2024, 7, 15, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local.ToString("s"));
        EXPECT_EQ(c.local.ToUniversalTime(), c.utc);
        EXPECT_EQ(c.local.ToUniversalTime().Kind(), Utc);
    }
    // Unspecified counts as UTC on the way to local time, the reverse of its meaning above. A
    // value already of the target kind keeps its reading.
    const DateTime unspecified(2024, 7, 15, 12, 0, 0);
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2024, 7, 15, 14, 0, 0));
    const DateTime utc(2024, 7, 15, 12, 0, 0, Utc);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    const DateTime local(2024, 7, 15, 12, 0, 0, Local);
    EXPECT_EQ(local.ToLocalTime(), local);
}

// Berlin is ahead of UTC at both ends of the range, so going to local passes the maximum and going
// to UTC falls below the minimum; both stop at the limit.
TEST_F(DateTimeZoneTest, ConversionsClampAtTheEndsOfTheRange) {
    const DateTime latest = DateTime::SpecifyKind(DateTime::MaxValue, Utc).ToLocalTime();
    EXPECT_EQ(latest, DateTime::MaxValue);
    EXPECT_EQ(latest.Kind(), Local);
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MinValue, Local).ToUniversalTime(),
              DateTime::MinValue);
    // The text names an instant one hour before the minimum, and Berlin's early offset of 53
    // minutes still leaves it seven minutes short. The result is the minimum; clamping the instant
    // before adding the offset would give 00:53.
    EXPECT_EQ(DateTime::ParseXml("0001-01-01T00:00:00+01:00"),
              DateTime::SpecifyKind(DateTime::MinValue, Local));
}

TEST_F(DateTimeZoneTest, UtcZoneOnlyChangesTheKind) {
    UseZone("UTC");
    const DateTime local(2024, 7, 15, 14, 0, 0, Local);
    EXPECT_EQ(local.ToUniversalTime(), local);
    EXPECT_EQ(local.ToUniversalTime().Kind(), Utc);
    EXPECT_EQ(DateTime::SpecifyKind(local, Utc).ToLocalTime(), local);
    // A Local value spells out a zero offset; it does not write Z even when the zone is UTC.
    EXPECT_EQ(local.ToXmlString(), "2024-07-15T14:00:00+00:00");
}

TEST_F(DateTimeZoneTest, OffsetSpecifiersUseTheZoneAtThatMoment) {
    struct Case {
        const char* zone;
        DateTime value;
        const char* format;
        const char* expected;
    };
    const DateTime winter(2024, 1, 15, 13, 0, 0, Local);
    const DateTime summer(2024, 7, 15, 14, 0, 0, Local);
    // z and zz drop the minutes, so -03:30 prints as -3 and -03. K depends on the kind: an offset
    // for Local, Z for Utc, nothing for unspecified, while zzz gives an unspecified value the
    // zone's offset. U converts to UTC first, which turns 14:00 into 12:00.
    const Case cases[] = {
        {"Europe/Berlin", winter, "z|zz|zzz|K", "+1|+01|+01:00|+01:00"},
        {"Europe/Berlin", winter, "o", "2024-01-15T13:00:00.0000000+01:00"},
        {"Europe/Berlin", summer, "zzz K", "+02:00 +02:00"},
        {"Europe/Berlin", DateTime::SpecifyKind(summer, Utc), "zzz K", "+00:00 Z"},
        {"Europe/Berlin", DateTime::SpecifyKind(summer, Utc), "o", "2024-07-15T14:00:00.0000000Z"},
        {"Europe/Berlin", DateTime(2024, 7, 15, 14, 0, 0), "HH:mmK zzz", "14:00 +02:00"},
        {"Europe/Berlin", summer, "U", "Monday, 15 July 2024 12:00:00"},
        {"America/St_Johns", winter, "z|zz|zzz|K", "-3|-03|-03:30|-03:30"},
        {"Asia/Kolkata", winter, "zzz", "+05:30"},
        {"UTC", summer, "zz K", "+00 +00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << ' ' << c.format);
        // winter and summer were built while Berlin was active, so the offsets of the other zones
        // show that the offset is looked up when formatting and not stored at construction.
        UseZone(c.zone);
        EXPECT_EQ(c.value.ToString(c.format, CultureInfo::InvariantCulture()), c.expected);
    }
}

TEST_F(DateTimeZoneTest, LocalXmlCarriesTheOffsetAndReadsBackToTheSameInstant) {
    struct Case {
        const char* zone;
        DateTime value;
        const char* xml;
    };
    // The two October values are converted here, under the fixture's Berlin zone. Both read 02:30
    // and only the offset in the text tells them apart.
    const Case cases[] = {
        {"Europe/Berlin", DateTime(2024, 1, 1, 1, 0, 0, 500, Local), "2024-01-01T01:00:00.5+01:00"},
        {"Europe/Berlin", DateTime(2024, 7, 1, 12, 0, 0, Local), "2024-07-01T12:00:00+02:00"},
        {"Europe/Berlin", DateTime(2024, 10, 27, 0, 30, 0, Utc).ToLocalTime(),
         "2024-10-27T02:30:00+02:00"},
        {"Europe/Berlin", DateTime(2024, 10, 27, 1, 30, 0, Utc).ToLocalTime(),
         "2024-10-27T02:30:00+01:00"},
        {"America/St_Johns", DateTime(2024, 1, 15, 9, 0, 0, Local), "2024-01-15T09:00:00-03:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        UseZone(c.zone);
        EXPECT_EQ(c.value.ToXmlString(), c.xml);
        const std::optional<DateTime> read = DateTime::ParseXml(c.xml);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Kind(), Local);
        EXPECT_EQ(*read, c.value);
        EXPECT_EQ(read->ToUniversalTime(), c.value.ToUniversalTime());
        EXPECT_EQ(read->ToXmlString(), c.xml);
    }
}

// Local mean time before standard zones carries seconds; the offset is rounded half away from
// zero to whole minutes for the conversion and the text alike, so the text reads back as the
// same instant.
TEST_F(DateTimeZoneTest, OffsetsWithSecondsAreRoundedToWholeMinutes) {
    struct Case {
        const char* zone;
        DateTime utc;
        DateTime local;
        const char* offset;
        const char* xml;
    };
    const Case cases[] = {
        // +0:53:28
        {"Europe/Berlin", DateTime(1, 1, 1, 12, 0, 0, Utc), DateTime(1, 1, 1, 12, 53, 0), "+00:53",
         "0001-01-01T12:53:00+00:53"},
        // +0:19:32
        {"Europe/Amsterdam", DateTime(1900, 6, 1, 12, 0, 0, Utc), DateTime(1900, 6, 1, 12, 20, 0),
         "+00:20", "1900-06-01T12:20:00+00:20"},
        // -0:43:08
        {"Africa/Monrovia", DateTime(1900, 6, 1, 12, 0, 0, Utc), DateTime(1900, 6, 1, 11, 17, 0),
         "-00:43", "1900-06-01T11:17:00-00:43"},
        // -0:44:30, a half minute
        {"Africa/Monrovia", DateTime(1920, 6, 1, 12, 0, 0, Utc), DateTime(1920, 6, 1, 11, 15, 0),
         "-00:45", "1920-06-01T11:15:00-00:45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << ' ' << c.xml);
        UseZone(c.zone);
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(local.ToString("zzz"), c.offset);
        // SpecifyKind relabels the UTC reading without shifting it, so the difference is the
        // offset itself: 11:17 less 12:00 is -43 minutes.
        EXPECT_EQ(local.UtcOffset(), c.local - DateTime::SpecifyKind(c.utc, Local));
        EXPECT_EQ(local.ToUniversalTime(), c.utc);
        EXPECT_EQ(DateTime::SpecifyKind(c.local, Local).ToUniversalTime(), c.utc);
        EXPECT_EQ(local.ToXmlString(), c.xml);
        const std::optional<DateTime> read = DateTime::ParseXml(c.xml);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.local);
        EXPECT_EQ(read->ToUniversalTime(), c.utc);
    }
}

TEST_F(DateTimeZoneTest, XmlOffsetsOfOtherZonesBecomeLocalTime) {
    struct Case {
        const char* xml;
        DateTime local;
    };
    // The written offset leads to UTC and Berlin's offset to the result: 00:30 at +14:00 is 10:30
    // UTC the day before, then 11:30 local. A zero offset of either sign also gives local time,
    // not a Utc value.
    const Case cases[] = {
        {"2024-01-01T12:00:00-05:00", DateTime(2024, 1, 1, 18, 0, 0)},
        {"2024-07-01T12:00:00+00:00", DateTime(2024, 7, 1, 14, 0, 0)},
        {"2024-07-01T12:00:00-00:00", DateTime(2024, 7, 1, 14, 0, 0)},
        {"2024-01-01T00:30:00+14:00", DateTime(2023, 12, 31, 11, 30, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const std::optional<DateTime> read = DateTime::ParseXml(c.xml);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.local);
        EXPECT_EQ(read->Kind(), Local);
    }
    // This is the first 02:30 of that night. Read as a bare local time it would become 01:30 UTC,
    // so the parser has to keep the occurrence.
    const std::optional<DateTime> repeated = DateTime::ParseXml("2024-10-27T00:30:00+00:00");
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->ToUniversalTime(), DateTime(2024, 10, 27, 0, 30, 0));
}

TEST_F(DateTimeZoneTest, NowIsTheLocalTimeOfUtcNow) {
    const DateTime before = DateTime::UtcNow();
    const DateTime now = DateTime::Now();
    const DateTime after = DateTime::UtcNow();
    EXPECT_EQ(now.Kind(), Local);
    // Now is bracketed by two UTC readings; equality is allowed because the clock may not advance
    // between calls.
    EXPECT_LE(before, now.ToUniversalTime());
    EXPECT_LE(now.ToUniversalTime(), after);
    EXPECT_EQ(DateTime::Today().TimeOfDay(), TimeSpan::Zero);
    EXPECT_EQ(DateTime::Today().Kind(), Local);
}

}  // namespace
}  // namespace Quillmere
