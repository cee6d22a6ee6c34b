/*
 * Checks the texts made for unsigned 64-bit counts, with a short or long step name or with the
 * full digits. The digits are cut, never rounded, so a text does not show more than the value
 * holds. GetExponent lets the caller choose a leading zero and the number of places, which the two
 * name functions fix at two.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "src/numbers/ExponentExtentions.h"

namespace Quillmere {
namespace {

TEST(ExponentExtentionsTest, ShortAndLongNames) {
    struct Case {
        std::uint64_t value;
        const char* shortName;
        const char* longName;
    };
    // Rounding would turn 999999 into 1000.00 K, but cutting keeps it at 999.99 K. Below 1000
    // there is no step and no decimal point.
    for (const Case& c : std::vector<Case>{
             {0, "0", "0"},
             {999, "999", "999"},
             {1000, "1.00 K", "1.00 Thousand"},
             {12345, "12.34 K", "12.34 Thousand"},
             {123456, "123.45 K", "123.45 Thousand"},
             {999999, "999.99 K", "999.99 Thousand"},
             {1234567, "1.23 M", "1.23 Million"},
             {std::numeric_limits<std::uint64_t>::max(), "18.44 Qt", "18.44 Quintillion"},
         }) {
        EXPECT_EQ(ExponentExtentions::ToStringShortName(c.value), c.shortName);
        EXPECT_EQ(ExponentExtentions::ToStringLongName(c.value), c.longName);
    }
    EXPECT_EQ(ExponentExtentions::ToStringAllDigits(1234567), "1234567");
}

TEST(ExponentExtentionsTest, LeadAndPlacesChooseTheDigitsButNotTheStep) {
    struct Case {
        std::uint64_t value;
        bool noZeroLead;
        int floating;
        const char* expected;
    };
    // With noZeroLead false, 123456 is shown against the next step up, as 0.12 M. A million has
    // six digits below it, so asking for seven places gives the plain number, while zero places
    // still leaves the point.
    for (const Case& c : std::vector<Case>{
             {123456, false, 2, "0.12 M"},
             {123456, true, 1, "123.4 K"},
             {1234567, true, 1, "1.2 M"},
             {1234567, true, 3, "1.234 M"},
             {1234567, true, 4, "1.2345 M"},
             {1234567, true, 6, "1.234567 M"},
             {1234567, true, 7, "1234567"},  // fewer digits than asked for
             {1234567, true, 0, "1. M"},
             {123456789, false, 4, "0.1234 B"},
         }) {
        EXPECT_EQ(ExponentExtentions::GetExponent(c.value, true, c.noZeroLead, c.floating),
                  c.expected)
            << c.value << " floating " << c.floating;
    }
    EXPECT_THROW(ExponentExtentions::GetExponent(1234567, true, true, -1), std::out_of_range);
}

}  // namespace
}  // namespace Quillmere
