/*
 * Checks how Decimal reads text, shifts and cuts values by powers of ten, and writes them back.
 * Nearly every check goes from text through Decimal::Parse and back to text, so a failure can lie
 * in either direction. The limits come from a 96-bit number with at most 28 places.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "src/numbers/Decimal.h"

namespace Quillmere {
namespace {

TEST(DecimalTest, ParseKeepsEveryPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A 29th place is rounded into the 28th, so a value ending in ...6789 comes back ending in
    // ...679. The last row is 2^96 - 1, the largest value that fits.
    for (const Case& c :
         std::vector<Case>{{"1.2300", "1.2300"},
                           {" -0.5 ", "-0.5"},
                           {"+7", "7"},
                           {".25", "0.25"},
                           {"3.", "3"},
                           {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
                           {"79228162514264337593543950335", "79228162514264337593543950335"}})
        EXPECT_EQ(Decimal::Parse(c.text).ToString(), c.expected) << c.text;

    for (const char* text : {"", "-", ".", "1.2.3", "1e5", "12a", "- 1"})
        EXPECT_THROW(Decimal::Parse(text), std::invalid_argument) << text;
    // One above 2^96 - 1 is well-formed text, so it raises a different error than the malformed
    // strings.
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950336"), std::overflow_error);
}

TEST(DecimalTest, ScalingAndCuttingAreExact) {
    const Decimal value = Decimal::Parse("1.15");
    EXPECT_EQ(value.ScaledByPowerOfTen(2).ToString(), "115");
    EXPECT_EQ(value.ScaledByPowerOfTen(5).ToString(), "115000");
    EXPECT_EQ(value.ScaledByPowerOfTen(-3).ToString(), "0.00115");
    EXPECT_EQ(Decimal::Parse("-2.71828").Truncated(3).ToString(), "-2.718");
    EXPECT_EQ(Decimal::Parse("0.5").ScaledByPowerOfTen(-28).ToString(),
              "0.0000000000000000000000000000");  // half of the last place rounds to even
    EXPECT_EQ(Decimal::Parse("1.5").ScaledByPowerOfTen(-28).ToString(),
              "0.0000000000000000000000000002");
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950335").ScaledByPowerOfTen(1),
                 std::overflow_error);
}

TEST(DecimalTest, TrimmedTextRoundsHalfAwayAndDropsTrailingZeros) {
    struct Case {
        const char* value;
        const char* expected;
    };
    // The fifth place decides: 0.00005 goes up to 0.0001, where rounding to even would give 0. A
    // negative that rounds to zero loses its sign.
    for (const Case& c : std::vector<Case>{{"12.3400", "12.34"},
                                           {"0.00005", "0.0001"},
                                           {"-0.00004", "0"},
                                           {"7", "7"},
                                           {"-1.5", "-1.5"}}) {
        std::string text;
        Decimal::Parse(c.value).AppendTrimmed(text, 4, CultureInfo::InvariantCulture());
        EXPECT_EQ(text, c.expected) << c.value;
    }
}

}  // namespace
}  // namespace Quillmere
