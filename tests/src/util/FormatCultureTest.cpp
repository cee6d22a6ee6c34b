// The two cultures: numbers read the same in both, dates and times follow each culture's
// patterns, and formatting without a culture follows the current one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "src/util/DateTime.h"
#include "src/util/Format.h"

namespace Quillmere {
namespace {

class FormatCultureTest : public ::testing::Test {
protected:
    // The current culture outlives a test, so it is reset here even when a test fails; other tests
    // count on the invariant default.
    void TearDown() override { CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture()); }
};

TEST_F(FormatCultureTest, NumbersReadTheSameInBothCultures) {
    const char* format = "{0}|{1:N2}|{2:P1}|{3:E2}|{4:#,##0.0}|{5:F3}|{6}";
    // The float is cut to 7 significant digits and 0.125 is scaled by 100 for P; only the culture
    // could change the separators and symbols, and both cultures agree on them.
    const char* expected = "0.3333333|-1,234,567.89|12.5 %|1.23E+004|9,876.5|NaN|-Infinity";
    for (const CultureInfo* culture : {&CultureInfo::InvariantCulture(), &CultureInfo::EnUS()}) {
        SCOPED_TRACE(culture->name);
        EXPECT_EQ(Format(*culture, format, 1.0f / 3.0f, -1234567.891, 0.125, 12345, 9876.54,
                         std::nan(""), -std::numeric_limits<double>::infinity()),
                  expected);
    }
}

TEST_F(FormatCultureTest, DatesFollowEachCulturesPatterns) {
    const DateTime date(2024, 3, 5, 14, 7, 9);
    struct Case {
        const char* format;
        const char* invariant;
        const char* enUS;
    };
    const std::vector<Case> cases = {
        {"{0:d}", "03/05/2024", "3/5/2024"},
        {"{0:D}", "Tuesday, 05 March 2024", "Tuesday, March 5, 2024"},
        {"{0:t}", "14:07", "2:07 PM"},
        {"{0:T}", "14:07:09", "2:07:09 PM"},
        {"{0:ddd MMM tt}", "Tue Mar PM", "Tue Mar PM"},
    };
    // Both cultures are passed explicitly, so the current culture plays no part.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(CultureInfo::InvariantCulture(), c.format, date), c.invariant);
        EXPECT_EQ(Format(CultureInfo::EnUS(), c.format, date), c.enUS);
    }
}

TEST_F(FormatCultureTest, FormattingWithoutACultureFollowsTheCurrentOne) {
    const DateTime date(2024, 12, 25);
    EXPECT_EQ(&CultureInfo::CurrentCulture(), &CultureInfo::InvariantCulture());
    EXPECT_EQ(Format("{0:d}", date), "12/25/2024");

    CultureInfo::SetCurrentCulture(CultureInfo::EnUS());
    // Both cultures write this date the same way with d, since day and month have two digits; the
    // long form D on the next line shows the switch.
    EXPECT_EQ(Format("{0:d}", date), "12/25/2024");
    EXPECT_EQ(Format("{0:D}", date), "Wednesday, December 25, 2024");

    // A copy with swapped separators: 1234.56 rounds to 1,234.6 and prints as 1.234,6. ToString
    // follows the current culture as well, and the point in the pattern 0.00 stands for whatever
    // decimal separator is set.
    CultureInfo custom = CultureInfo::InvariantCulture();
    custom.numberFormat.decimalSeparator = std::string(",");
    custom.numberFormat.groupSeparator = std::string(".");
    CultureInfo::SetCurrentCulture(custom);
    EXPECT_EQ(Format("{0:N1}", 1234.56), "1.234,6");
    EXPECT_EQ(ToString(0.5f, "0.00"), "0,50");
}

}  // namespace
}  // namespace Quillmere
