// The thousands names table and the short texts built on it: letter notation, digit counts and
// the compact integer form.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "src/numbers/Exponent.h"

namespace Quillmere {
namespace {

// Entry k must stand for 10^(3k), so the position and the digits field have to stay in step: entry
// 5 is 10^15 and entry 103 is 10^309. Inserting or removing a row shifts all the later ones, and
// the loop reports the first place where this shows.
TEST(ExponentTest, TableNamesEveryThirdPowerOfTenOnce) {
    const auto& table = Exponent::Exponents;
    ASSERT_EQ(table.size(), 104u);
    std::set<std::string_view> abbrs;
    std::set<std::string_view> names;
    for (std::size_t k = 0; k < table.size(); ++k) {
        SCOPED_TRACE("entry " + std::to_string(k));
        EXPECT_EQ(table[k].digits, static_cast<int>(3 * k));
        // Entry 0 is the empty step for values below a thousand, so it stays out of the uniqueness
        // and ending checks.
        if (k == 0) continue;
        // insert().second is false when the text was already in the set, which makes a duplicate
        // abbreviation fail here.
        EXPECT_TRUE(abbrs.insert(table[k].abbr).second) << table[k].abbr;
        EXPECT_TRUE(names.insert(table[k].name).second) << table[k].name;
        // Past Thousand only the sexagintillion of two (10^189) lacks its final n.
        if (k > 1) {
            EXPECT_EQ(table[k].name.ends_with("illion"), k != 63) << table[k].name;
        }
    }

    struct Entry {
        std::size_t k;
        std::string_view abbr;
        std::string_view name;
    };
    // These samples pin exact spellings, since the loop above checks only positions, uniqueness
    // and endings.
    for (const Entry& e : std::vector<Entry>{{0, "", ""},
                                             {1, "K", "Thousand"},
                                             {5, "Qn", "Quadrillion"},
                                             {11, "Dc", "Decillion"},
                                             {26, "Qnv", "Quinquavigintillion"},
                                             {63, "Dus", "Duosexagintillio"},
                                             {101, "Cen", "Centillion"},
                                             {102, "Uncn", "Uncentillion"},
                                             {103, "Ducn", "Duocentillion"}}) {
        EXPECT_EQ(table[e.k].abbr, e.abbr) << "entry " << e.k;
        EXPECT_EQ(table[e.k].name, e.name) << "entry " << e.k;
    }
}

// The exponent is rounded down to a multiple of three: 5 gives K (10^3) and 308 gives Uncn
// (10^306). Below 3, negatives included, the answer is the empty step. From 309 on it is the
// infinity entry, even though the table has a row with digits 309.
TEST(ExponentTest, GetExponentPicksTheStepOrInfinity) {
    struct Case {
        int exponent;
        std::string_view abbr;
    };
    for (const Case& c : std::vector<Case>{{std::numeric_limits<int>::min(), ""},
                                           {-3, ""},
                                           {0, ""},
                                           {2, ""},
                                           {3, "K"},
                                           {5, "K"},
                                           {6, "M"},
                                           {189, "Dus"},
                                           {306, "Uncn"},
                                           {308, "Uncn"},
                                           {309, ".INF"},
                                           {std::numeric_limits<int>::max(), ".INF"}})
        EXPECT_EQ(Exponent::GetExponent(c.exponent).abbr, c.abbr) << "exponent " << c.exponent;

    // The infinity entry carries 999 as its digits, so that field is not a multiple of the table's
    // spacing that can be used to find a row.
    EXPECT_EQ(Exponent::GetExponent(309), (Exponent::ExponentName{999, ".INF", "Infinity"}));
    EXPECT_EQ(Exponent::GetExponent(308).name, "Uncentillion");
}

// Indexes count from zero, with 26 single letters followed by 26 x 26 pairs. For 52, 52 / 26 - 1 =
// 1 gives b and 52 % 26 = 0 gives a, hence "ba". The last pair, zz, is 26 + 676 - 1 = 701.
TEST(ExponentTest, EasyExponentLetters) {
    struct Case {
        int i;
        const char* letters;
    };
    for (const Case& c : std::vector<Case>{
             {0, "a"}, {25, "z"}, {26, "aa"}, {51, "az"}, {52, "ba"}, {700, "zy"}, {701, "zz"}})
        EXPECT_EQ(Exponent::GetEasyExponent(c.i), c.letters) << "index " << c.i;
    EXPECT_EQ(Exponent::GetBase26Letter(3), 'd');
}

TEST(ExponentTest, EasyExponentOutsideTheLettersIsAnArgumentError) {
    for (const int i :
         {-1, 702, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        // A plain EXPECT_THROW would not look at the message, which must name the rejected index.
        // ADD_FAILURE does not throw, so a missing error is recorded and the loop goes on.
        try {
            Exponent::GetEasyExponent(i);
            ADD_FAILURE() << "no error for " << i;
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find(std::to_string(i)), std::string::npos)
                << error.what();
        }
    }
}

// A float near 10^9 can only hold multiples of 64, so 999999999 becomes 1000000000 and counts as
// ten digits. The expected values record that result, and an exact integer count would fail this
// row. Zero and negatives, which have no logarithm, count as 0 digits.
TEST(ExponentTest, DigitCountFollowsTheSinglePrecisionLogarithm) {
    struct Case {
        std::int64_t value;
        int digits;
    };
    for (const Case& c : std::vector<Case>{{1, 1},
                                           {9, 1},
                                           {10, 2},
                                           {999, 3},
                                           {1000, 4},
                                           {1234567, 7},
                                           {999999999, 10},  // 1e9 as a float
                                           {std::numeric_limits<std::int64_t>::max(), 19},
                                           {0, 0},
                                           {-5, 0}})
        EXPECT_EQ(Exponent::GetDigitCount(c.value), c.digits) << "value " << c.value;
}

// The value is read as value x 10^exponential and shown against the step at or below that
// exponent. For {1.5, 4} the step is 3, the leftover power 1 turns 1.5 into 15, and the text is
// "15 K". K, M, B and T serve up to 12, then letters start at 15: 90 gives (90 - 15) / 3 = 25,
// which is z, and 93 gives aa. When there is no step the format is not applied.
TEST(ExponentTest, LetterNotation) {
    struct Case {
        double value;
        int exponential;
        const char* format;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {1.5, 4, "{0} {1}", "15 K"},
             {1, 15, "{0} {1}", "1 a"},
             {1, 90, "{0} {1}", "1 z"},
             {1, 93, "{0} {1}", "1 aa"},
             {1, 12, "{0}{1}", "1T"},
             {1.23456, 3, "{0} {1}", "1.234 K"},   // cut, not rounded
             {123.4567, 6, "{0} {1}", "123.4 M"},  // five characters
             {1.5, 5, "[{1}:{0}]", "[K:150]"},
             {5, 0, "{0} {1}", "5"},  // no step: the bare text
             {1.5, 2, "{0} {1}", "150"},
             {999.9999, 0, "{0} {1}", "999.9"},
             {1.234, 3, "{0:0.000} {1}", "1.234 K"},  // the number is text: its pattern is moot
             {0.29, 5, "{0} {1}", "28.99 K"},         // 0.29 x 100 is just below 29 in binary
         }) {
        SCOPED_TRACE(std::to_string(c.value) + " e" + std::to_string(c.exponential));
        EXPECT_EQ(Exponent::To_aa_Notation(c.value, c.exponential, c.format), c.expected);
    }
    // The letter index here is 707 - 5 = 702, the first one past zz, so the error of
    // GetEasyExponent reaches the caller.
    EXPECT_THROW(Exponent::To_aa_Notation(1.0, 3 * 707, "{0} {1}"), std::out_of_range);
}

// The same notation with a Decimal value, where 0.29 x 100 is exactly 29 and the text is "29 K"
// instead of the "28.99 K" that a double gives. Text is still cut, not rounded: 1.2346 at exponent
// 10 is 12.346 B and is written 12.34 B. What remains of 0.0004 after the cut is only zeros, and
// it is written as a bare 0.
TEST(ExponentTest, LetterNotationInDecimalIsExact) {
    struct Case {
        const char* value;
        int exponential;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{"0.29", 5, "29 K"},
                                           {"1.15", 5, "115 K"},
                                           {"1.2346", 10, "12.34 B"},
                                           {"1.5", 4, "15 K"},
                                           {"1", 93, "1 aa"},
                                           {"-1.5", 3, "-1.5 K"},
                                           {"12345", -2, "123.4"},
                                           {"0.0004", 0, "0"}}) {
        SCOPED_TRACE(std::string(c.value) + " e" + std::to_string(c.exponential));
        EXPECT_EQ(Exponent::To_aa_Notation(Decimal::Parse(c.value), c.exponential, "{0} {1}"),
                  c.expected);
    }
}

// One overload for each number type takes the culture, so each has to pass it on to its own number
// formatting. An overload that ignored the argument would still write a point and fail here.
TEST(ExponentTest, LetterNotationWritesInTheGivenCulture) {
    CultureInfo comma = CultureInfo::InvariantCulture();
    comma.numberFormat.decimalSeparator = ",";
    EXPECT_EQ(Exponent::To_aa_Notation(1.5, 3, "{0}{1}", comma), "1,5K");
    EXPECT_EQ(Exponent::To_aa_Notation(Decimal::Parse("1.5"), 3, "{0}{1}", comma), "1,5K");
    EXPECT_EQ(Exponent::GetExponentShort(1.5f, 3, "{0}{1}", comma), "1,5K");
}

// A value with fewer digits than simpleBelowXdigits is written in full with group separators;
// otherwise it gets a step. So 1234 is "1,234" with a limit of 5 and " 1.234 K" with 4. The number
// is padded on the left to six characters and, unlike in the letter notation, rounded: 1234567
// gives 1.235 M. A negative stays in the full form, in line with GetDigitCount returning 0 for it.
TEST(ExponentTest, ShortFormOfIntegers) {
    struct Case {
        std::int64_t value;
        int simpleBelowXdigits;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {0, 4, "0"},
             {999, 4, "999"},
             {1234, 5, "1,234"},
             {1234567, 8, "1,234,567"},
             {1234567, 4, " 1.235 M"},
             {1234, 4, " 1.234 K"},
             {12345678901234, 4, "12.346 T"},
             {1000000000000000, 4, "     1 a"},
             {-1234567, 4, "-1,234,567"},
         }) {
        SCOPED_TRACE(std::to_string(c.value));
        EXPECT_EQ(Exponent::GetExponentShort(c.value, c.simpleBelowXdigits), c.expected);
        // The 32-bit overload must agree with the 64-bit one, but only values that fit may be
        // narrowed. Without this check 12345678901234 would be cast to a different number.
        if (c.value >= std::numeric_limits<std::int32_t>::min() &&
            c.value <= std::numeric_limits<std::int32_t>::max()) {
            EXPECT_EQ(Exponent::GetExponentShort(static_cast<std::int32_t>(c.value),
                                                 c.simpleBelowXdigits),
                      c.expected);
        }
    }
}

// The mantissa is first moved to the step below its exponent: 1.23456 at 7 is 12.3456 x 10^6,
// rounded to 12.346 M. Without a step, as at exponent 2, the result has neither name nor padding.
TEST(ExponentTest, ShortFormOfAMantissa) {
    struct Case {
        float value;
        int exponent;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{1.5f, 15, "   1.5 a"},
                                           {1.23456f, 7, "12.346 M"},
                                           {9.9999f, 5, "999.99 K"},
                                           {1.5f, 3, "   1.5 K"},
                                           {1.5f, 2, "150"},
                                           {1.5f, 0, "1.5"}})
        EXPECT_EQ(Exponent::GetExponentShort(c.value, c.exponent), c.expected)
            << c.value << " e" << c.exponent;
    // A format that gives no width yields no padding, in contrast to the default form above.
    EXPECT_EQ(Exponent::GetExponentShort(1.5f, 6, "{0}{1}"), "1.5M");
}

}  // namespace
}  // namespace Quillmere
