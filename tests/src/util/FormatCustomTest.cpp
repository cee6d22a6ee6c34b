// Custom numeric patterns: placeholders, grouping and scaling, exponents, literals and sections.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "src/util/Format.h"

namespace Quillmere {
namespace {

using Number = std::variant<int, long long, unsigned, float, double>;

struct Case {
    Number value;
    const char* format;
    const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("pattern \"") + c.format + "\", expected \"" + c.expected + "\"");
        // visit calls ToString with the type that the row holds, so a float is not widened to
        // double and keeps its own starting digits.
        const std::string written = std::visit(
            [&](auto v) { return ToString(v, c.format, CultureInfo::InvariantCulture()); },
            c.value);
        EXPECT_EQ(written, c.expected);
    }
}

TEST(FormatCustomTest, DigitPlaceholdersRoundHalfAwayFromZero) {
    // 12.5 and 11.5 give 13 and 12; rounding halves to even would give 12 for both. # writes no
    // padding zero, so 0.05 becomes .1, and a second decimal point is ignored.
    ExpectAll({
        {12.5, "0", "13"},
        {11.5, "0", "12"},
        {-2.5, "0", "-3"},
        {12.5f, "0", "13"},
        {5, "00", "05"},
        {-12, "000", "-012"},
        {1234, "00", "1234"},
        {1.23456, "0.####", "1.2346"},
        {2.0, "0.####", "2"},
        {0.05, "#.#", ".1"},
        {0.5, "#.##", ".5"},
        {-0.5, "#.##", "-.5"},
        {1.5, "0.00", "1.50"},
        {5, "0.000", "5.000"},
        {0.4, "#", ""},
        {0, "#", ""},
        {0, "0.00", "0.00"},
        {1.5, "0..0", "1.5"},
    });
}

// Custom patterns start from 15 significant digits for a double and 7 for a float, so the
// double closest to 1.005 writes as 1.01 here while "F2" gives 1.00.
TEST(FormatCustomTest, StartsFromTheGeneralDigits) {
    ExpectAll({
        {1.005, "0.00", "1.01"},
        {1.45, "0.0", "1.5"},
        {0.1 + 0.2, "0.00000000000000000", "0.30000000000000000"},
        {11.000001f, "0.0000000", "11.0000000"},
        {1e20, "0", "100000000000000000000"},
    });
}

TEST(FormatCustomTest, NegativeValuesThatRoundToZeroLoseTheirSign) {
    // The sign is decided after scaling and rounding: -400 under the trailing comma is -0.4, which
    // rounds to a plain 0.
    ExpectAll({
        {-0.4, "0", "0"},
        {-0.04, "0.0", "0.0"},
        {-0.0, "0.0", "0.0"},
        {-0.4f, "#", ""},
        {-400, "0,", "0"},
    });
}

TEST(FormatCustomTest, GroupingAndScaling) {
    // A comma between digit placeholders groups, while one after the last of them divides by 1000:
    // 1234567 becomes 1234.567 and then 1,235K. The percent sign multiplies by 100, the per mille
    // sign by 1000.
    ExpectAll({
        {1234567, "#,#", "1,234,567"},
        {-1234567, "#,#", "-1,234,567"},
        {5, "#,#", "5"},
        {0, "#,#", ""},
        {12, "0,000", "0,012"},
        {1234.5678, "#,##0.##", "1,234.57"},
        {1234567, "#,##0,K", "1,235K"},
        {1234567890LL, "0,,", "1235"},
        {1234567.0, "#,##0,,", "1"},
        {0.256, "0%", "26%"},
        {0.256, "0.0 %", "25.6 %"},
        {0.0256, "0\u2030", "26\u2030"},
    });
}

TEST(FormatCustomTest, Exponents) {
    // E+ writes the sign of a positive exponent; E- and a bare e leave it out. Three integer
    // placeholders in ##0.0E0 keep 123456 as 123.5E3. Without a 0 after it, E is a literal.
    ExpectAll({
        {1234.5, "0.00E+00", "1.23E+03"},
        {1234.5, "0.0E-00", "1.2E03"},
        {0.00012, "0.0e0", "1.2e-4"},
        {0, "0.0E+0", "0.0E+0"},
        {123456, "##0.0E0", "123.5E3"},
        {5, "0E", "5E"},
        {5, "0E+", "5E+"},
    });
}

TEST(FormatCustomTest, LiteralsAndEscapes) {
    // Quotes or a backslash turn # and E0 into plain text.
    ExpectAll({
        {5, "'#'0", "#5"},
        {5, "\"x\"0", "x5"},
        {5, "\\#0", "#5"},
        {42, "[0]", "[42]"},
        {3, "0' pts'", "3 pts"},
        {7, "0 'E0'", "7 E0"},
        {1.5, "0.0 'm/s'", "1.5 m/s"},
    });
}

TEST(FormatCustomTest, Sections) {
    // Sections apply to positive, negative and zero values in that order, and a value that rounds
    // to zero, like 0.004, moves to the zero section. The second section writes its own sign, so
    // -5 under 0;0 reads 5; when it is left blank, the first is used and the minus stays.
    const char* accounting = "#,##0.00;(#,##0.00);zero";
    ExpectAll({
        {1234.5, accounting, "1,234.50"},
        {-1234.5, accounting, "(1,234.50)"},
        {0.0, accounting, "zero"},
        {0.004, accounting, "zero"},
        {-0.004, accounting, "zero"},
        {-0.4, "0;(0);zero", "zero"},
        {-5, "0;0", "5"},
        {-5, "0;-0", "-5"},
        {-5, "0;;zero", "-5"},
        {0, "0;;zero", "zero"},
        {5, "0;(0)", "5"},
        {-0.4, "#;(#)", ""},
        {5, "'a;b'0;x", "a;b5"},
    });
}

}  // namespace
}  // namespace Quillmere
