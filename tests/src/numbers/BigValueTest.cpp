// Normalisation, arithmetic, ordering and the player-facing texts of the compact big value.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "src/numbers/BigValue.h"
#include "src/util/CultureInfo.h"

namespace Quillmere {
namespace {

// Builds mantissa x 10^exponent from the two parts exactly as given, without normalising. This
// allows forms such as Raw(10, 3) or Raw(5, 4), which the ordinary constructor would rewrite.
BigValue Raw(double mantissa, int exponent) {
    BigValue value;
    value.CoreValue(mantissa);
    value.CoreExponent(exponent);
    return value;
}

// The mantissa may differ by a few units in the last place, but the exponent must match exactly.
void ExpectParts(const BigValue& value, double mantissa, int exponent) {
    EXPECT_DOUBLE_EQ(value.CoreValue(), mantissa);
    EXPECT_EQ(value.CoreExponent(), exponent);
}

TEST(BigValueTest, SettingValueNormalisesFromThePresentExponent) {
    struct Case {
        int startExponent;
        double x;
        double mantissa;
        int exponent;
    };
    // Setting x means x times 10 to the exponent already held, which is then brought to a multiple
    // of 3. From exponent 6, 0.5 stands for 500,000 and is stored as 500 x 10^3; from exponent 1,
    // 5 stands for 50 and is stored as 50 x 10^0. Fractions below 1 remain only at exponent 0, as
    // 0.25 does.
    for (const Case& c : std::vector<Case>{
             {0, 1234567, 1.234567, 6},
             {6, 0.5, 500, 3},
             {0, 999, 999, 0},
             {0, 1000, 1, 3},
             {0, 0.25, 0.25, 0},
             {3, 0.0005, 0.5, 0},
             {4, 2, 20, 3},  // exponent brought to a multiple of 3
             {1, 5, 50, 0},
             {-2, 500, 5, 0},  // no negative exponents
             {3, 0, 0, 0},
             {600, 0, 0, 0},  // zero at any exponent is plain zero
         }) {
        SCOPED_TRACE("start " + std::to_string(c.startExponent) + ", x " + std::to_string(c.x));
        // The mantissa 7 is overwritten by the next line; only the starting exponent affects the
        // result.
        BigValue value = Raw(7, c.startExponent);
        value.Value(c.x);
        ExpectParts(value, c.mantissa, c.exponent);
    }
    ExpectParts(BigValue(1234567), 1.234567, 6);
}

TEST(BigValueTest, ReadingValueLowersTheExponentToAMultipleOfThree) {
    BigValue value = Raw(5, 4);
    // Reading changes the object: 5 x 10^4 is rewritten as 50 x 10^3, and the new mantissa is
    // returned. The amount stays the same, but a raw comparison with the earlier form would now
    // fail.
    EXPECT_DOUBLE_EQ(value.Value(), 50);
    EXPECT_EQ(value.CoreExponent(), 3);

    // The remainder is taken toward zero, so a negative exponent keeps falling.
    BigValue negative = Raw(5, -4);
    // From -4 the exponent goes through -5 to -6, and the mantissa grows from 5 to 500.
    EXPECT_DOUBLE_EQ(negative.value(), 500);
    EXPECT_EQ(negative.CoreExponent(), -6);
}

TEST(BigValueTest, LoopGuardStopsARunawayNormalisation) {
    BigValue value;
    // Infinity divided by 1000 is still infinity, so the loop would never bring the mantissa below
    // 1000. The guard ends it after kSafetyLimit rounds, each of which has added 3 to the
    // exponent.
    value.Value(std::numeric_limits<double>::infinity());
    EXPECT_EQ(BigValue::safety(), BigValue::kSafetyLimit);
    EXPECT_EQ(value.CoreExponent(), 3 * BigValue::kSafetyLimit);
    EXPECT_TRUE(std::isinf(value.CoreValue()));

    EXPECT_TRUE(BigValue(5) < Raw(std::numeric_limits<double>::infinity(), 3));
    EXPECT_EQ(BigValue::safety(), BigValue::kSafetyLimit);
    // The counter is shared by all values and keeps its last count until another value is set.
    // Building a plain 5 needs no rounds and puts it back to 0.
    const BigValue five(5);
    EXPECT_EQ(BigValue::safety(), 0);
}

TEST(BigValueTest, Arithmetic) {
    using Op = std::function<BigValue(const BigValue&, const BigValue&)>;
    const Op add = [](const BigValue& a, const BigValue& b) { return a + b; };
    const Op sub = [](const BigValue& a, const BigValue& b) { return a - b; };
    const Op mul = [](const BigValue& a, const BigValue& b) { return a * b; };
    const Op div = [](const BigValue& a, const BigValue& b) { return a / b; };
    struct Case {
        const char* what;
        BigValue a;
        // Refers to one of the four function objects above, which outlive the table.
        const Op& op;
        BigValue b;
        double mantissa;
        int exponent;
    };
    // Operands are first brought to a common exponent: 1M + 1 adds 0.000001 to the mantissa. Next
    // to 10^300 a 1 is too small to register in a double, so the larger operand comes back
    // unchanged. The 10^600 rows lie beyond the range of double and work only on the separate
    // parts. Dividing by zero, at whatever exponent the zero has, returns the dividend.
    for (const Case& c : std::vector<Case>{
             {"999 + 1", BigValue(999), add, BigValue(1), 1, 3},
             {"1.5K + 2.5K", Raw(1.5, 3), add, Raw(2.5, 3), 4, 3},
             {"1M + 1", Raw(1, 6), add, BigValue(1), 1.000001, 6},
             {"1 + 1M", BigValue(1), add, Raw(1, 6), 1.000001, 6},
             {"500M + 500M", Raw(500, 6), add, Raw(500, 6), 1, 9},
             {"1e300 + 1", Raw(1, 300), add, BigValue(1), 1, 300},
             {"1 + 1e300", BigValue(1), add, Raw(1, 300), 1, 300},
             {"5K - 1", Raw(5, 3), sub, BigValue(1), 4.999, 3},
             {"1K - 1", Raw(1, 3), sub, BigValue(1), 999, 0},
             {"1K - 1K", Raw(1, 3), sub, Raw(1, 3), 0, 0},
             {"1e600 - 1e600", Raw(1, 600), sub, Raw(1, 600), 0, 0},
             {"1e600 - 1", Raw(1, 600), sub, BigValue(1), 1, 600},
             {"2K * 3K", Raw(2, 3), mul, Raw(3, 3), 6, 6},
             {"500 * 4", BigValue(500), mul, BigValue(4), 2, 3},
             {"1M * 0", Raw(1, 6), mul, BigValue(0), 0, 0},
             {"6M / 2K", Raw(6, 6), div, Raw(2, 3), 3, 3},
             {"1 / 4", BigValue(1), div, BigValue(4), 0.25, 0},
             {"1 / 1K", BigValue(1), div, Raw(1, 3), 0.001, 0},
             {"5K / 0", Raw(5, 3), div, BigValue(0), 5, 3},
             {"5K / 0e6", Raw(5, 3), div, Raw(0, 6), 5, 3},
         }) {
        SCOPED_TRACE(c.what);
        const BigValue left = c.a;
        ExpectParts(c.op(c.a, c.b), c.mantissa, c.exponent);
        // The operators return a new value; == compares the raw parts, so even a mere rewriting of
        // the left operand would show here.
        EXPECT_EQ(c.a, left);
    }
}

TEST(BigValueTest, PowAndLerp) {
    ExpectParts(BigValue::Pow(BigValue(2), -1), 0.5, 0);
    ExpectParts(BigValue::Pow(Raw(7, 30), 0), 1, 0);
    ExpectParts(BigValue::Pow(BigValue(2), 10), 1.024, 3);
    ExpectParts(BigValue::Pow(Raw(1, 3), 3), 1, 9);
    // (10^3)^-2 is 10^-6, kept as a small mantissa because exponents do not go below 0.
    ExpectParts(BigValue::Pow(Raw(1, 3), -2), 0.000001, 0);

    const BigValue a(10);
    const BigValue b = Raw(1, 3);
    // A factor outside 0 to 1 is clamped, so -0.5 gives the start value and does not run past it.
    EXPECT_EQ(BigValue::Lerp(a, b, -0.5f), a);
    EXPECT_EQ(BigValue::Lerp(a, b, 1.0f), b);
    ExpectParts(BigValue::Lerp(BigValue(0), b, 0.5f), 500, 0);
    ExpectParts(BigValue::Lerp(Raw(1, 6), BigValue(0), 0.5f), 500, 3);
}

TEST(BigValueTest, OrderingByMagnitude) {
    struct Case {
        BigValue smaller;
        BigValue larger;
    };
    // The mantissa alone says little: 200 x 10^3 has the larger mantissa but is only 2 x 10^5
    // against 10^6. Both parts must count, also when the operands are not normalised.
    for (const Case& c : std::vector<Case>{
             {BigValue(999), Raw(1, 3)},
             {Raw(999, 3), Raw(1, 6)},
             {BigValue(0.5), BigValue(2)},
             {Raw(10, 3), Raw(1, 6)},   // 10^4 against 10^6, not normalised
             {Raw(200, 3), Raw(1, 6)},  // 2 x 10^5
             {Raw(1, 6), Raw(1.5, 6)},
             {Raw(1, 300), BigValue::MaxValue()},
         }) {
        SCOPED_TRACE(std::to_string(c.smaller.CoreValue()) + "e" +
                     std::to_string(c.smaller.CoreExponent()));
        EXPECT_TRUE(c.smaller < c.larger);
        EXPECT_FALSE(c.larger < c.smaller);
        EXPECT_TRUE(c.larger > c.smaller);
        EXPECT_TRUE(c.smaller <= c.larger);
        EXPECT_TRUE(c.larger >= c.smaller);
        EXPECT_FALSE(c.smaller == c.larger);
        EXPECT_TRUE(c.smaller != c.larger);
        EXPECT_EQ(BigValue::Min(c.smaller, c.larger), c.smaller);
        EXPECT_EQ(BigValue::Max(c.larger, c.smaller), c.larger);
    }
}

TEST(BigValueTest, EqualityIsRawWhileOrderIsByMagnitude) {
    const BigValue thousand = Raw(1000, 0);
    const BigValue oneK = Raw(1, 3);
    EXPECT_FALSE(thousand == oneK);
    EXPECT_FALSE(thousand < oneK);
    EXPECT_FALSE(thousand > oneK);
    // 1000 x 10^0 and 1 x 10^3 are the same amount in different parts. Neither is less and == says
    // no, so <= is false as well. It therefore cannot be swapped for "not greater", which would be
    // true here.
    EXPECT_FALSE(thousand <= oneK);
    EXPECT_TRUE(oneK <= Raw(1, 3));
    EXPECT_TRUE(oneK.Equals(Raw(1, 3)));
    EXPECT_EQ(oneK.GetHashCode(), Raw(1, 3).GetHashCode());
    ExpectParts(BigValue::MaxValue(), 1, std::numeric_limits<int>::max());
}

TEST(BigValueTest, Conversions) {
    const BigValue value = Raw(1.5, 3);
    EXPECT_FLOAT_EQ(value.ToFloat(), 1500.0f);
    EXPECT_DOUBLE_EQ(value.ToDouble(), 1500.0);
    EXPECT_EQ(value.ToInt(), 1500);
    EXPECT_EQ(Raw(2.75, 0).ToInt(), 2);
    EXPECT_EQ(Raw(1.5, 12).ToLong(), 1500000000000);
    // Amounts beyond the target type stop at its maximum instead of overflowing: 10^12 for int and
    // 10^30 for int64. NaN becomes 0.
    EXPECT_EQ(Raw(1, 12).ToInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Raw(1, 30).ToLong(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Raw(std::nan(""), 0).ToInt(), 0);
}

TEST(BigValueTest, CeilAndFloorOnlyTouchExponentZero) {
    BigValue small(2.3);
    small.Ceil();
    EXPECT_DOUBLE_EQ(small.CoreValue(), 3);
    EXPECT_DOUBLE_EQ(BigValue(2.7).Floored().CoreValue(), 2);
    const BigValue kept(2.3);
    EXPECT_DOUBLE_EQ(kept.Ceiled().CoreValue(), 3);
    EXPECT_DOUBLE_EQ(kept.CoreValue(), 2.3);
    BigValue large = Raw(2.3, 3);
    // With an exponent above 0 the mantissa keeps its fraction: 2.3 x 10^3 is already the whole
    // number 2300, and flooring 2.3 to 2 would lose 300.
    large.Floor();
    EXPECT_EQ(large, Raw(2.3, 3));
}

TEST(BigValueTest, Texts) {
    struct Case {
        BigValue value;
        const char* valueString;
        const char* decimalString;
        const char* simpleExponent;
    };
    // Plain numbers are rounded while shortened ones are cut: 999.6 shows as 1,000, but 1.239K as
    // 1.23K. The rounding touches only the text, so no K appears. At 10^309, past the range of
    // double, the named suffixes end in INF while the letters go on: 98 steps of 1000 after a
    // comes cu.
    for (const Case& c : std::vector<Case>{
             {BigValue(1234567), "1.23M", "1.23M", "1.234 M"},
             {Raw(1.239, 3), "1.23K", "1.23K", "1.239 K"},  // cut, not rounded
             {BigValue(999), "999", "999", "999"},
             {BigValue(999.6), "1,000", "1,000", "999.6"},
             {BigValue(12.5), "13", "12.50", "12.5"},
             {Raw(15, 4), "15.00K", "15.00K", "150 K"},  // the letters read it as 150 x 10^3
             {Raw(1.5, 15), "1.50Qn", "1.50Qn", "1.5 a"},
             {Raw(1, 309), "1.00.INF", "1.00.INF", "1 cu"},
         }) {
        BigValue value = c.value;
        SCOPED_TRACE(c.valueString);
        EXPECT_EQ(value.ValueString(), c.valueString);
        EXPECT_EQ(value.ValueStringDecimal(), c.decimalString);
        EXPECT_EQ(value.GetSimpleExponent(), c.simpleExponent);
    }
}

TEST(BigValueTest, NonTruncatedTextShowsEveryDigitBelowTheLimit) {
    EXPECT_EQ(Raw(1.5, 6).ValueStringNonTruncated(9), "1,500,000");
    // The limit is compared with the size of the number: 1.5 x 10^6 is written out under a limit
    // of 9 but falls back to the short form at 6.
    EXPECT_EQ(Raw(1.5, 6).ValueStringNonTruncated(6), "1.50M");
    EXPECT_EQ(BigValue(512.5).ValueStringNonTruncated(3), "513");
}

TEST(BigValueTest, TextsFollowTheDeviceCulture) {
    CultureInfo device = CultureInfo::InvariantCulture();
    device.numberFormat.decimalSeparator = ",";
    device.numberFormat.groupSeparator = ".";
    const CultureInfo& before = CultureInfo::CurrentCulture();
    CultureInfo::SetCurrentCulture(device);
    // Both texts are made while the device culture is set, since the separators are looked up when
    // the text is built. Only the separators follow the culture; the M suffix does not change.
    const std::string shortText = BigValue(1234567).ValueString();
    const std::string grouped = Raw(1.5, 6).ValueStringNonTruncated(9);
    CultureInfo::SetCurrentCulture(before);
    EXPECT_EQ(shortText, "1,23M");
    EXPECT_EQ(grouped, "1.500.000");
}

}  // namespace
}  // namespace Quillmere
