/*
 * Checks how dates are turned into text and read back. Fixed values go through ToString with
 * standard and custom patterns under two cultures, then through the XML form and its parsers.
 * Formatting reports a bad pattern by throwing FormatException, while parsing reports bad text
 * with an empty optional. The kind of a value matters on both sides, as a trailing Z is written
 * for UTC and read as UTC.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "src/util/CultureInfo.h"
#include "src/util/DateTime.h"
#include "src/util/FormatException.h"

namespace Quillmere {
namespace {

// 123 ms plus 4567 ticks of 100 ns make the fraction .1234567, so each of the seven digits is
// different and a lost or swapped one shows.
const DateTime Afternoon = DateTime(2024, 3, 5, 14, 7, 9, 123).AddTicks(4567);
const DateTime Midnight(2001, 1, 1);
// Half past twelve is the case where a 12-hour clock must print 12 and PM, not 0; the 500 ms have
// trailing zeros for the F patterns to drop.
const DateTime Noon(2024, 12, 31, 12, 30, 0, 500);

// A value, a pattern and the text expected from each of the two cultures.
struct FormatCase {
    DateTime value;
    const char* format;
    const char* invariant;
    const char* enUS;
};

// The patterns s, u, o and r give the same text in both cultures, the others follow the culture. u
// and r append Z or GMT without converting the value, even when its kind is unspecified, whereas o
// writes Z for a UTC value and nothing for an unspecified one.
TEST(DateTimeFormatTest, StandardFormatsInBothCultures) {
    const FormatCase cases[] = {
        {Afternoon, "d", "03/05/2024", "3/5/2024"},
        {Afternoon, "D", "Tuesday, 05 March 2024", "Tuesday, March 5, 2024"},
        {Afternoon, "t", "14:07", "2:07 PM"},
        {Afternoon, "T", "14:07:09", "2:07:09 PM"},
        {Afternoon, "f", "Tuesday, 05 March 2024 14:07", "Tuesday, March 5, 2024 2:07 PM"},
        {Afternoon, "F", "Tuesday, 05 March 2024 14:07:09", "Tuesday, March 5, 2024 2:07:09 PM"},
        {Afternoon, "g", "03/05/2024 14:07", "3/5/2024 2:07 PM"},
        {Afternoon, "G", "03/05/2024 14:07:09", "3/5/2024 2:07:09 PM"},
        {Afternoon, "M", "March 05", "March 5"},
        {Afternoon, "m", "March 05", "March 5"},
        {Afternoon, "Y", "2024 March", "March 2024"},
        {Afternoon, "s", "2024-03-05T14:07:09", "2024-03-05T14:07:09"},
        {Afternoon, "u", "2024-03-05 14:07:09Z", "2024-03-05 14:07:09Z"},
        {Afternoon, "o", "2024-03-05T14:07:09.1234567", "2024-03-05T14:07:09.1234567"},
        {Afternoon, "r", "Tue, 05 Mar 2024 14:07:09 GMT", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {Midnight, "G", "01/01/2001 00:00:00", "1/1/2001 12:00:00 AM"},
        {Noon, "t", "12:30", "12:30 PM"},
        {DateTime::MinValue, "O", "0001-01-01T00:00:00.0000000", "0001-01-01T00:00:00.0000000"},
        {DateTime::SpecifyKind(Midnight, DateTimeKind::Utc), "o", "2001-01-01T00:00:00.0000000Z",
         "2001-01-01T00:00:00.0000000Z"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.value.ToString(c.format, CultureInfo::InvariantCulture()), c.invariant);
        EXPECT_EQ(c.value.ToString(c.format, CultureInfo::EnUS()), c.enUS);
    }
}

// A single letter is taken as a standard pattern, so % is needed to use it alone: "M" gives "March
// 05" but "%M" gives "3". F drops trailing zeros, and the point before it too when nothing
// remains, so .500 prints as .5 and a zero fraction as nothing.
TEST(DateTimeFormatTest, CustomPatterns) {
    // The two cultures share their names and separators; only the standard patterns differ.
    struct Case {
        DateTime value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {Afternoon, "yyyy yy yyyyy", "2024 24 02024"},
        {Midnight, "%y|yyy", "1|2001"},
        {Afternoon, "MMMM MMM MM M", "March Mar 03 3"},
        {Afternoon, "dddd ddd dd %d", "Tuesday Tue 05 5"},
        {Afternoon, "hh h HH H hhh", "02 2 14 14 02"},
        {Afternoon, "tt %t", "PM P"},
        {Midnight, "hh tt", "12 AM"},
        {Afternoon, "HH:mm:ss.fff", "14:07:09.123"},
        {Afternoon, "fffffff FFFFFFF ff", "1234567 1234567 12"},
        {Noon, "ss.FFF ss.fff", "00.5 00.500"},
        {Midnight, "ss.FFF", "00"},
        {Afternoon, "'Day' d \\d \"of\" MM/dd", "Day 5 d of 03/05"},
        {Afternoon, "'it''s'", "its"},
        {Afternoon, "gg yyyy", "A.D. 2024"},
        {Afternoon, "%M", "3"},
        {Afternoon, "%H", "14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.value.ToString(c.format, CultureInfo::InvariantCulture()), c.expected);
        EXPECT_EQ(c.value.ToString(c.format, CultureInfo::EnUS()), c.expected);
    }
}

TEST(DateTimeFormatTest, MalformedFormatsThrow) {
    // In order: two letters that name no standard pattern, eight fraction digits where a tick
    // allows seven, a % with nothing after it, a doubled %, a quote that is never closed, and a
    // backslash with nothing to escape.
    for (const char* format : {"x", "Q", "ffffffff", "%", "%%", "'open", "HH\\"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(Afternoon.ToString(format, CultureInfo::InvariantCulture()), FormatException);
    }
}

TEST(DateTimeFormatTest, PlainToStringIsTheGeneralFormOfTheCurrentCulture) {
    // The current culture is shared by the whole program. The text is captured before the second
    // switch, and the test leaves the invariant culture set.
    CultureInfo::SetCurrentCulture(CultureInfo::EnUS());
    const std::string us = Afternoon.ToString();
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    EXPECT_EQ(us, "3/5/2024 2:07:09 PM");
    EXPECT_EQ(Afternoon.ToString(), "03/05/2024 14:07:09");
}

// The fraction is written without trailing zeros and left out when it is zero. Ten ticks are one
// microsecond and give .000001, while 500 ms give .5.
TEST(DateTimeFormatTest, XmlFormsOfUtcAndUnspecifiedValuesRoundTrip) {
    struct Case {
        DateTime value;
        const char* xml;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), "2024-01-01T00:00:00Z"},
        {DateTime(2024, 1, 1, 12, 34, 56).AddTicks(1'234'567), "2024-01-01T12:34:56.1234567"},
        {DateTime(2024, 1, 1, 12, 34, 56).AddTicks(10), "2024-01-01T12:34:56.000001"},
        {DateTime(2024, 1, 1, 12, 34, 56, 500, DateTimeKind::Utc), "2024-01-01T12:34:56.5Z"},
        {DateTime::MinValue, "0001-01-01T00:00:00"},
        {DateTime::SpecifyKind(DateTime::MaxValue, DateTimeKind::Utc),
         "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(c.value.ToXmlString(), c.xml);
        const std::optional<DateTime> read = DateTime::ParseXml(c.xml);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Ticks(), c.value.Ticks());
        // Checked on its own, because comparing two dates ignores their kind.
        EXPECT_EQ(read->Kind(), c.value.Kind());
    }
}

// More than seven fraction digits are rounded to the nearest tick: .12345675 is 1'234'567.5 ticks
// and becomes 1'234'568, while .123456749 stays at 1'234'567. A date without a time means
// midnight, and white space around the text is ignored by ParseXml.
TEST(DateTimeFormatTest, ParsingAcceptsSchemaVariants) {
    struct Case {
        const char* text;
        // Chooses the parser: ParseIso8601 when true, ParseXml when false.
        bool iso;
        DateTime expected;
        DateTimeKind kind;
    };
    const DateTime start(2024, 1, 1, 10, 0, 0);
    const Case cases[] = {
        {"2024-01-01", false, DateTime(2024, 1, 1), DateTimeKind::Unspecified},
        {"2024-01-01Z", false, DateTime(2024, 1, 1), DateTimeKind::Utc},
        {" 2024-01-01T10:00:00Z\n", false, start, DateTimeKind::Utc},
        {"2024-01-01T10:00:00.12345675", false, start.AddTicks(1'234'568),
         DateTimeKind::Unspecified},
        {"2024-01-01T10:00:00.123456749", false, start.AddTicks(1'234'567),
         DateTimeKind::Unspecified},
        {"2024-01-01 10:00:00Z", true, start, DateTimeKind::Utc},
        {"2024-01-01T10:00:00", true, start, DateTimeKind::Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateTime> read =
            c.iso ? DateTime::ParseIso8601(c.text) : DateTime::ParseXml(c.text);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.expected);
        EXPECT_EQ(read->Kind(), c.kind);
    }
}

// The texts break one rule each, such as field widths, ranges, the calendar or the form of the
// offset, which may not go beyond 14:00. The last one is well formed, but its eighth 9 rounds the
// fraction up to a full second, past the largest date.
TEST(DateTimeFormatTest, MalformedTextParsesToNothing) {
    const char* malformed[] = {
        "",
        "2024",
        "2024-1-01T00:00:00",
        "24-01-01T00:00:00",
        "0000-01-01T00:00:00",
        "2024-13-01T00:00:00",
        "2024-02-30T00:00:00",
        "2023-02-29",
        "2024-01-01T24:00:00",
        "2024-01-01T00:60:00",
        "2024-01-01T00:00:60",
        "2024-01-01T00:00",
        "2024-01-01T",
        "2024-01-01T00:00:00.",
        "2024-01-01T00:00:00,5",
        "2024-01-01T00:00:00+1:00",
        "2024-01-01T00:00:00+0100",
        "2024-01-01T00:00:00+15:00",
        "2024-01-01T00:00:00+14:30",
        "2024-01-01T00:00:00+01:60",
        "2024-01-01T00:00:00Zjunk",
        "2024-01-01T00:00:00z",
        "abcd-01-01T00:00:00",
        "+2024-01-01T00:00:00",
        "9999-12-31T23:59:59.99999999",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::ParseXml(text));
        EXPECT_FALSE(DateTime::ParseIso8601(text));
    }
    // The two parsers part ways here: a space between date and time is refused by ParseXml and
    // accepted by ParseIso8601.
    EXPECT_FALSE(DateTime::ParseXml("2024-01-01 00:00:00"));
    EXPECT_TRUE(DateTime::ParseIso8601("2024-01-01 00:00:00"));
}

}  // namespace
}  // namespace Quillmere
