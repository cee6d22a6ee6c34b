/*
 * Checks a decimal number type through its printed text: a literal is parsed, then scaled, cut or
 * formatted, and the resulting string is compared. Strings are used because the stored places
 * count as well as the value, so 1.2300 must not come back as 1.23. Formats are exercised both
 * directly through ToString and through the composite items of Format, and input without a valid
 * result must throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "src/numbers/Decimal.h"
#include "src/util/Format.h"

namespace Quillmere {
namespace {

TEST(DecimalTest, ParseKeepsEveryPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The long fraction has 29 places and only 28 are kept, so its final 89 rounds to 9. The last
    // row is 2^96 - 1, the largest value that parses.
    for (const Case& c :
         std::vector<Case>{{"1.2300", "1.2300"},
                           {" -0.5 ", "-0.5"},
                           {"+7", "7"},
                           {".25", "0.25"},
                           {"3.", "3"},
                           {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
                           {"79228162514264337593543950335", "79228162514264337593543950335"}})
        EXPECT_EQ(Decimal::Parse(c.text).ToString(), c.expected) << c.text;

    // Blanks around a number are accepted above, but not between the sign and the digits, and
    // exponents are refused.
    for (const char* text : {"", "-", ".", "1.2.3", "1e5", "12a", "- 1"})
        EXPECT_THROW(Decimal::Parse(text), std::invalid_argument) << text;
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950336"), std::overflow_error);
}

TEST(DecimalTest, ScalingAndCuttingAreExact) {
    const Decimal value = Decimal::Parse("1.15");
    EXPECT_EQ(value.ScaledByPowerOfTen(2).ToString(), "115");
    EXPECT_EQ(value.ScaledByPowerOfTen(5).ToString(), "115000");
    EXPECT_EQ(value.ScaledByPowerOfTen(-3).ToString(), "0.00115");
    // Cutting goes toward zero; rounding down would give -2.719.
    EXPECT_EQ(Decimal::Parse("-2.71828").Truncated(3).ToString(), "-2.718");
    EXPECT_EQ(Decimal::Parse("0.5").ScaledByPowerOfTen(-28).ToString(),
              "0.0000000000000000000000000000");  // half of the last place rounds to even
    // 1.5 units of the 28th place lie halfway between 1 and 2, and the even neighbour is 2, so
    // this tie goes up where the one above went down.
    EXPECT_EQ(Decimal::Parse("1.5").ScaledByPowerOfTen(-28).ToString(),
              "0.0000000000000000000000000002");
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950335").ScaledByPowerOfTen(1),
                 std::overflow_error);
}

// A decimal takes the number formats on its exact digits, with no reduction to 15 digits; the
// general form without a precision keeps every stored place.
TEST(DecimalTest, NumberFormatsWorkOnTheExactDigits) {
    struct Case {
        const char* value;
        const char* format;
        const char* expected;
    };
    // Formats round a tie away from zero, unlike scaling: -2.5 gives -3 and 1.005 gives 1.01. A
    // result that rounds to zero loses its sign. D100 acts as a custom pattern: D and 1 are copied
    // and the two zeros pad 5 to 05, giving D105.
    for (const Case& c : std::vector<Case>{
             {"1.5", "F2", "1.50"},
             {"1.005", "F2", "1.01"},
             {"-2.5", "F0", "-3"},
             {"1234567.891", "N", "1,234,567.89"},
             {"-0.004", "F2", "0.00"},
             {"0.125", "P1", "12.5 %"},
             {"12345.6789", "E3", "1.235E+004"},
             {"0", "E2", "0.00E+000"},
             {"1.2300", "", "1.2300"},
             {"1.2300", "G", "1.2300"},
             {"-0.00", "G", "0.00"},
             {"0.00001", "", "0.00001"},
             {"1.2300", "G3", "1.23"},
             {"0.00001", "G0", "1E-05"},
             {"12345.6789", "g2", "1.2e+04"},
             {"12345678901234567890.123456789", "G0", "12345678901234567890.123456789"},
             {"12345678901234567890.123456789", "F5", "12345678901234567890.12346"},
             {"12.3400", "0.####", "12.34"},
             {"0.00005", "0.####", "0.0001"},
             {"-0.00004", "0.####", "0"},
             {"-1.5", "0.####", "-1.5"},
             {"1234.5", "#,##0.00;(#,##0.00)", "1,234.50"},
             {"-1234.5", "#,##0.00;(#,##0.00)", "(1,234.50)"},
             {"5", "D100", "D105"},
         }) {
        SCOPED_TRACE(std::string(c.value) + " \"" + c.format + "\"");
        EXPECT_EQ(Decimal::Parse(c.value).ToString(c.format, CultureInfo::InvariantCulture()),
                  c.expected);
    }
    CultureInfo comma = CultureInfo::InvariantCulture();
    comma.numberFormat.decimalSeparator = std::string(",");
    EXPECT_EQ(Decimal::Parse("-1.50").ToString({}, comma), "-1,50");
    // The comma was set on a copy of the culture, so the default text must still use the point.
    EXPECT_EQ(Decimal::Parse("-1.50").ToString(), "-1.50");
}

TEST(DecimalTest, CompositeItemsApplyTheirFormat) {
    const Decimal price = Decimal::Parse("1.5");
    EXPECT_EQ(Format(CultureInfo::InvariantCulture(), "{0:F2}|{0}|{0,6:0.0}|{0:P0}", price),
              "1.50|1.5|   1.5|150 %");
    for (const char* format : {"{0:R}", "{0:D}", "{0:X2}", "{0:Q}"}) {
        SCOPED_TRACE(format);
        // The message is compared too, which EXPECT_THROW cannot do, so a format that is wrongly
        // accepted has to be reported by hand.
        try {
            Format(CultureInfo::InvariantCulture(), format, price);
            ADD_FAILURE() << "no exception";
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), FormatException::kBadFormatSpecifier);
        }
    }
}

}  // namespace
}  // namespace Quillmere
