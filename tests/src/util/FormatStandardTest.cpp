// Standard numeric formats per argument type, with the precision and rounding rules labels and
// stored texts depend on.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "src/util/Format.h"

namespace Quillmere {
namespace {

using Number = std::variant<int, long, long long, unsigned, unsigned long, unsigned long long,
                            short, signed char, unsigned char, float, double>;

// The lambda passes on the held type unchanged, which matters because hex width, allowed
// specifiers and default digits depend on it.
std::string Write(const Number& value, std::string_view format) {
    return std::visit([&](auto v) { return ToString(v, format, CultureInfo::InvariantCulture()); },
                      value);
}

struct Case {
    Number value;
    const char* format;
    const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("format \"") + c.format + "\", expected " + c.expected);
        EXPECT_EQ(Write(c.value, c.format), c.expected);
    }
}

TEST(FormatStandardTest, Integers) {
    // Hex shows two's complement at the width of the type: -1 is FFFFFFFF as int, FFFF as short. D
    // leaves the sign out of its digit count. G turns to an exponent when the number has more
    // integer digits than the precision, so 12345 becomes 1.23E+04 with G3 while -12345 stays
    // plain with G5.
    ExpectAll({
        {0, "", "0"},
        {-42, "", "-42"},
        {std::numeric_limits<int>::min(), "", "-2147483648"},
        {42, "D5", "00042"},
        {-42, "d5", "-00042"},
        {123, "D1", "123"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {-2, "X2", "FFFFFFFE"},
        {short(-1), "X", "FFFF"},
        {static_cast<signed char>(-1), "x", "ff"},
        {static_cast<unsigned char>(200), "", "200"},
        {1234567, "N", "1,234,567.00"},
        {1234567, "N0", "1,234,567"},
        {-1234, "n1", "-1,234.0"},
        {123, "N", "123.00"},
        {5, "F", "5.00"},
        {5, "F0", "5"},
        {-5, "f3", "-5.000"},
        {12345, "E", "1.234500E+004"},
        {12345, "e2", "1.23e+004"},
        {12355, "E2", "1.24E+004"},
        {99999, "E0", "1E+005"},
        {0, "E2", "0.00E+000"},
        {1, "P", "100.00 %"},
        {-3, "P0", "-300 %"},
        {123, "G", "123"},
        {123, "G0", "123"},
        {123, "G10", "123"},
        {12345, "G3", "1.23E+04"},
        {12355, "g4", "1.236e+04"},
        {-12345, "G5", "-12345"},
    });
}

TEST(FormatStandardTest, WideAndUnsignedIntegers) {
    // The long rows expect a 64-bit long. The largest unsigned value would turn negative if it
    // went through a signed 64-bit type, which N0 and E3 would reveal.
    ExpectAll({
        {std::numeric_limits<long>::min(), "", "-9223372036854775808"},
        {-1L, "X", "FFFFFFFFFFFFFFFF"},
        {1234567890123LL, "N0", "1,234,567,890,123"},
        {std::numeric_limits<unsigned>::max(), "", "4294967295"},
        {std::numeric_limits<unsigned>::max(), "X", "FFFFFFFF"},
        {7u, "D3", "007"},
        {255ul, "x", "ff"},
        {std::numeric_limits<unsigned long long>::max(), "N0", "18,446,744,073,709,551,615"},
        {std::numeric_limits<unsigned long long>::max(), "E3", "1.845E+019"},
    });
}

// The general form keeps 7 significant digits for a float, so float noise never shows in labels.
TEST(FormatStandardTest, FloatGeneralForm) {
    // 1234567 has seven digits and stays plain; 16777216 has eight and is rounded to 1.677722E+07.
    // Small values change form between 0.0001 and 1E-05. G9 shows what the default hides:
    // 11.000001 reads 11 without it.
    ExpectAll({
        {11.0000002f, "", "11"},
        {1.0f / 3.0f, "", "0.3333333"},
        {0.1f, "", "0.1"},
        {100000000.0f, "", "1E+08"},
        {16777216.0f, "", "1.677722E+07"},
        {1234567890.0f, "", "1.234568E+09"},
        {1234567.0f, "G", "1234567"},
        {12345678.0f, "G", "1.234568E+07"},
        {1e-5f, "", "1E-05"},
        {0.0001f, "", "0.0001"},
        {-0.0f, "", "-0"},
        {-2.5f, "G", "-2.5"},
        {std::numeric_limits<float>::max(), "", "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "", "1.401298E-45"},
        {11.000001f, "", "11"},
        {11.000001f, "G9", "11.000001"},
        {0.1f + 0.2f, "", "0.3"},
        {0.1f + 0.2f, "G9", "0.300000012"},
        {0.1f, "G9", "0.100000001"},
        {0.1f, "g0", "0.1"},
        {123456.0f, "g2", "1.2e+05"},
    });
}

// Fixed, number, percent and scientific forms round the float's exact value, not its 7 digits.
TEST(FormatStandardTest, FloatOtherForms) {
    // The float nearest 1.45 lies slightly above it and rounds up to 1.5, where the double lies
    // below and gives 1.4. R writes the shortest digits that read back to the same float, such as
    // 0.33333334.
    ExpectAll({
        {12.5f, "F2", "12.50"},
        {0.1f, "F10", "0.1000000015"},
        {1.45f, "F1", "1.5"},
        {2.675f, "F2", "2.67"},
        {0.125f, "P", "12.50 %"},
        {1.5f, "E2", "1.50E+000"},
        {1234.5f, "N1", "1,234.5"},
        {0.1f, "R", "0.1"},
        {1.0f / 3.0f, "R", "0.33333334"},
        {16777216.0f, "R", "16777216"},
        {10000000.0f, "R", "1E+07"},
        {std::numeric_limits<float>::max(), "R", "3.4028235E+38"},
    });
}

TEST(FormatStandardTest, DoubleForms) {
    // A double keeps 15 significant digits by default, so 0.1 + 0.2 reads 0.3, and 1e15, with 16
    // digits, gets an exponent. R adds the digits needed to read the same value back. Rounding may
    // carry: 999.995 becomes 1,000.00 and gains a group, and 9.9999999 under E2 becomes 1.00E+001.
    ExpectAll({
        {0.1 + 0.2, "", "0.3"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1.0 / 3.0, "", "0.333333333333333"},
        {123456789012345.0, "", "123456789012345"},
        {1e15, "", "1E+15"},
        {1e-5, "", "1E-05"},
        {0.0001, "", "0.0001"},
        {-0.0, "", "-0"},
        {std::numeric_limits<double>::max(), "", "1.79769313486232E+308"},
        {std::numeric_limits<double>::max(), "R", "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "", "4.94065645841247E-324"},
        {std::numeric_limits<double>::denorm_min(), "r", "5e-324"},
        {12345678901234567890.0, "R", "1.2345678901234567E+19"},
        {1e16, "R", "1E+16"},
        {123.456, "R", "123.456"},
        {123.456, "G4", "123.5"},
        {0.000012345, "G3", "1.23E-05"},
        {-1.5, "E", "-1.500000E+000"},
        {1.5e-10, "e3", "1.500e-010"},
        {9.9999999, "E2", "1.00E+001"},
        {1234.5678, "N", "1,234.57"},
        {-1234.5678, "N3", "-1,234.568"},
        {999.995, "N", "1,000.00"},
        {0.5, "P", "50.00 %"},
        {-0.125, "P1", "-12.5 %"},
        {1234.5, "P0", "123,450 %"},
        {1.5, "F30", "1.500000000000000000000000000000"},
        {0.1, "F20", "0.10000000000000000555"},
        {1e22, "F0", "10000000000000000000000"},
    });
}

// Half away from zero on the exact binary value: 1.005 and 1.45 lie just below their halves.
TEST(FormatStandardTest, RoundingOfTheExactValue) {
    // 0.125 is exact in binary, so F2 meets a true half and gives 0.13. The double for 0.015 is
    // just under its half and gives 0.01. -0.001 keeps its sign as -0.00, where a custom pattern
    // would drop it.
    ExpectAll({
        {1.005, "F2", "1.00"},
        {1.45, "F1", "1.4"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.5, "F0", "1"},
        {0.125, "F2", "0.13"},
        {0.015, "F2", "0.01"},
        {-0.001, "F2", "-0.00"},
        {0.125, "E1", "1.3E-001"},
        {0.125, "P0", "13 %"},
    });
}

TEST(FormatStandardTest, NonFiniteValuesUseTheCultureSymbols) {
    const double inf = std::numeric_limits<double>::infinity();
    // The symbol replaces the whole number: neither the precision in F2 nor the pattern 0.00
    // affects it.
    ExpectAll({
        {std::nan(""), "", "NaN"},
        {std::nanf(""), "F2", "NaN"},
        {inf, "N", "Infinity"},
        {-inf, "", "-Infinity"},
        {-std::numeric_limits<float>::infinity(), "0.00", "-Infinity"},
    });
}

TEST(FormatStandardTest, InvalidSpecifiersThrow) {
    // R is for floating-point values, D and X for integers. The last row has a valid letter but a
    // precision above the accepted limit.
    const std::vector<std::pair<Number, const char*>> cases = {
        {5, "R"}, {5, "Q"}, {1.5, "D"}, {1.5, "X2"}, {1.5f, "Z"}, {5u, "F1000000000"},
    };
    for (const auto& [value, format] : cases) {
        SCOPED_TRACE(format);
        try {
            Write(value, format);
            ADD_FAILURE() << "no exception";
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), "Format specifier was invalid.");
        }
    }
}

// A letter followed by anything but digits is a custom pattern, written literally where it has
// no placeholders.
TEST(FormatStandardTest, LetterWithNonDigitsIsAPattern) {
    // 0 is a digit placeholder and 5 is not, so X5Y and Dx leave the number out altogether, while
    // F 0 writes it after the literal F.
    ExpectAll({
        {5, "X5Y", "X5Y"},
        {5, "F 0", "F 5"},
        {2.5, "Dx", "Dx"},
    });
}

TEST(FormatStandardTest, ToStringUsesTheCurrentCultureAndGeneralFormByDefault) {
    // These calls name no culture, so the x=2.5 below needs a current culture whose decimal
    // separator is a point.
    EXPECT_EQ(ToString(11.0000002f), "11");
    EXPECT_EQ(ToString(-7), "-7");
    std::string label = "x=";
    // AppendNumber adds after the text already in label instead of replacing it.
    AppendNumber(label, 2.5, "F1");
    EXPECT_EQ(label, "x=2.5");
}

}  // namespace
}  // namespace Quillmere
