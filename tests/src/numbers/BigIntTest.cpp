// The exact big integer: in-place arithmetic against every machine integer type, ordering,
// parsing, number formats on both sides of 64 bits, and its saved forms.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "src/numbers/BigInt.h"
#include "src/persistence/XmlUtility.h"
#include "src/util/Format.h"
#include "src/util/FormatException.h"

namespace Quillmere {
namespace {

// The next value up, 18446744073709551616, is the first that needs more than 64 bits and appears
// in many cases below.
constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();
// Its negation does not fit in the same type, so code that negates it as a machine integer would
// overflow.
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();
// Thirty digits, where an unsigned 64-bit value has at most twenty.
constexpr const char* kHuge = "123456789012345678901234567890";

TEST(BigIntTest, OperatorsStoreTheResultInTheLeftOperand) {
    BigInt a = 5;
    // The operator changes its left operand and returns a reference to it; no new number is made.
    // A bare `a + 3;` is therefore a real step, and the tests below use it as one.
    BigInt& result = a + 3;
    EXPECT_EQ(&result, &a);
    EXPECT_EQ(a, 8);
    BigInt& power = BigInt::Pow(a, 2);
    EXPECT_EQ(&power, &a);
    EXPECT_EQ(a, 64);
}

TEST(BigIntTest, CopiesAreIndependentAndMovesLeaveAUsableZero) {
    BigInt a = BigInt::Parse(kHuge);
    a.saveString = "kept";
    BigInt copy = a;
    // Changing the copy must leave the source's digits alone, while the save string has come along
    // with the copy.
    copy + 1;
    EXPECT_EQ(a.ToString(), kHuge);
    EXPECT_EQ(copy.ToString(), "123456789012345678901234567891");
    EXPECT_EQ(copy.saveString, "kept");

    BigInt assigned = 7;
    assigned = a;
    // The operand is the same object as the target, so it must not be spoiled halfway through. The
    // earlier copy keeps its value.
    a - a;
    EXPECT_EQ(assigned.ToString(), kHuge);
    EXPECT_EQ(a, 0);
    // A self-assignment, which must not free or clear the digits it is about to copy.
    assigned = *&assigned;
    EXPECT_EQ(assigned.ToString(), kHuge);

    BigInt moved = std::move(assigned);
    EXPECT_EQ(moved.ToString(), kHuge);
    // A moved-from number can be given a new value and used again.
    assigned = 5;
    assigned + 1;
    EXPECT_EQ(assigned, 6);
    BigInt target = 9;
    target = std::move(moved);
    EXPECT_EQ(target.ToString(), kHuge);
    std::vector<BigInt> many(3, target);
    many.emplace_back(2);
    // Growing to 40 elements relocates the earlier ones, so this also checks that values survive
    // the vector's own copies or moves.
    many.resize(40, BigInt(1));
    EXPECT_EQ(many[1].ToString(), kHuge);
    EXPECT_EQ(many[3], 2);
    EXPECT_EQ(many[39], 1);
}

TEST(BigIntTest, ArithmeticWithEveryOperandType) {
    using Step = std::function<BigInt&(BigInt&)>;
    // A step changes the value it is given and returns it by reference. The lambdas spell out that
    // return type, because a deduced one would be a copy.
    struct Case {
        const char* what;
        const char* start;
        Step step;
        const char* expected;
    };
    // Some rows sit where machine arithmetic would go wrong: 0 minus the smallest signed value is
    // 9223372036854775808, too big for that type, and 10 - 4000000000u must go below zero instead
    // of wrapping. Division cuts toward zero, so -7 / 2 is -3. In a + a both operands are one
    // object.
    for (const Case& c : std::vector<Case>{
             {"+ 1", kHuge, [](BigInt& a) -> BigInt& { return a + 1; },
              "123456789012345678901234567891"},
             {"+ u64 max", "0", [](BigInt& a) -> BigInt& { return a + kU64Max; },
              "18446744073709551615"},
             {"- i64 min", "0", [](BigInt& a) -> BigInt& { return a - kI64Min; },
              "9223372036854775808"},
             {"- u32", "10", [](BigInt& a) -> BigInt& { return a - 4000000000u; }, "-3999999990"},
             {"* -2", kHuge, [](BigInt& a) -> BigInt& { return a * std::int64_t{-2}; },
              "-246913578024691357802469135780"},
             {"* big", kHuge, [](BigInt& a) -> BigInt& { return a * BigInt::Parse(kHuge); },
              "15241578753238836750495351562536198787501905199875019052100"},
             {"/ 7", "-7", [](BigInt& a) -> BigInt& { return a / 2; }, "-3"},  // toward zero
             {"7 / -2", "7", [](BigInt& a) -> BigInt& { return a / -2; }, "-3"},
             {"/ u64", kHuge, [](BigInt& a) -> BigInt& { return a / std::uint64_t{1000000000000}; },
              "123456789012345678"},
             {"a + a", "21", [](BigInt& a) -> BigInt& { return a + a; }, "42"},
             {"pow 100", "2", [](BigInt& a) -> BigInt& { return BigInt::Pow(a, 100); },
              "1267650600228229401496703205376"},
             {"pow 0", kHuge, [](BigInt& a) -> BigInt& { return BigInt::Pow(a, 0); }, "1"},
         }) {
        // Parsed afresh for each row, since the step overwrites it.
        BigInt value = BigInt::Parse(c.start);
        EXPECT_EQ(c.step(value).ToString(), c.expected) << c.what;
    }
}

TEST(BigIntTest, BadOperandsThrowAndLeaveTheValue) {
    BigInt value = BigInt::Parse(kHuge);
    EXPECT_THROW(value / 0, std::domain_error);
    EXPECT_THROW(value / BigInt(), std::domain_error);
    EXPECT_THROW(BigInt::Pow(value, -1), std::out_of_range);
    // Checked after three failed operations: since operators work in place, an error has to be
    // found before the value is touched.
    EXPECT_EQ(value.ToString(), kHuge);
}

TEST(BigIntTest, ComparisonsAgainstMachineIntegersInEitherOrder) {
    const BigInt minusOne = -1;
    const BigInt pastU64 = BigInt::Parse("18446744073709551616");
    const BigInt i64Min = kI64Min;

    // The built-in comparison of a signed -1 with an unsigned 0 would convert -1 to the largest
    // unsigned value and give the opposite answer.
    EXPECT_TRUE(minusOne < std::uint64_t{0});
    EXPECT_TRUE(std::uint64_t{0} > minusOne);
    EXPECT_TRUE(pastU64 > kU64Max);
    EXPECT_TRUE(kU64Max < pastU64);
    EXPECT_TRUE(kU64Max <= pastU64);
    EXPECT_TRUE(i64Min == kI64Min);
    EXPECT_TRUE(kI64Min == i64Min);
    EXPECT_TRUE(i64Min < minusOne);
    EXPECT_TRUE(minusOne >= -1);
    EXPECT_TRUE(minusOne != 1u);
    EXPECT_TRUE(BigInt(7) <= BigInt(7));

    // The result is exactly 1, -1 or 0, not merely a sign.
    EXPECT_EQ(pastU64.CompareTo(minusOne), 1);
    EXPECT_EQ(i64Min.CompareTo(pastU64), -1);
    EXPECT_EQ(BigInt(3).CompareTo(BigInt(3u)), 0);
}

TEST(BigIntTest, EqualsOnlyAnotherBigInt) {
    EXPECT_TRUE(BigInt(5).Equals(BigInt(std::uint64_t{5})));
    EXPECT_FALSE(BigInt(5).Equals(BigInt(6)));
    // Equals compares types as well as values, so a plain 5 is refused although == accepts it.
    // Which integer type a BigInt was built from makes no difference.
    EXPECT_FALSE(BigInt(5).Equals(5));
    EXPECT_FALSE(BigInt(5).Equals(std::string("5")));
    EXPECT_TRUE(BigInt(5) == 5);
}

TEST(BigIntTest, ParseAcceptsDecimalIntegers) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Surrounding whitespace, a leading sign and leading zeros are accepted but do not survive:
    // the text comes back in its shortest form, and minus zero as plain zero.
    for (const Case& c :
         std::vector<Case>{{"0", "0"},
                           {"-0", "0"},
                           {"+42", "42"},
                           {" \t123\n", "123"},
                           {"000123", "123"},
                           {"-123456789012345678901234567890", "-123456789012345678901234567890"}})
        EXPECT_EQ(BigInt::Parse(c.text).ToString(), c.expected) << '"' << c.text << '"';
}

TEST(BigIntTest, ParseRefusesOtherTextNamingIt) {
    for (const char* text : {"", "  ", "abc", "12a", "1 2", "1.5", "-", "+-1", "0x10", "1e5"}) {
        try {
            BigInt::Parse(text);
            // This failure does not end the test, so the remaining texts are still tried.
            ADD_FAILURE() << "parsed \"" << text << '"';
        } catch (const std::invalid_argument& error) {
            // The message must quote the refused text, even when it is empty or blank.
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + text + "\""),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(BigIntTest, DigitCount) {
    struct Case {
        const char* value;
        int digits;
    };
    // The sign is not counted and zero has one digit. Eighteen nines are a trap for a count by
    // floating-point logarithm, because the nearest double is 10^18 and would give 19.
    for (const Case& c : std::vector<Case>{{"0", 1},
                                           {"9", 1},
                                           {"10", 2},
                                           {"999999999999999999", 18},
                                           {"1000000000000000000", 19},
                                           {kHuge, 30},
                                           {"-12345", 5}})
        EXPECT_EQ(BigInt::Parse(c.value).DigitCount(), c.digits) << c.value;
}

TEST(BigIntTest, NumberFormatsOnBothSidesOf64Bits) {
    struct Case {
        const char* value;
        const char* format;
        const char* expected;
    };
    // Values within 64 bits and just beyond must format alike. Rounding can carry into a new
    // digit: twenty nines with E2 become 1.00E+020. E writes at least three exponent digits where
    // G writes two, D22 pads twenty digits with two zeros, and P multiplies by 100 first.
    for (const Case& c : std::vector<Case>{
             {"1234567", "N0", "1,234,567"},
             {"12345678901", "E4", "1.2346E+010"},
             {"18446744073709551615", "N0", "18,446,744,073,709,551,615"},
             {"18446744073709551616", "N0", "18,446,744,073,709,551,616"},
             {"-18446744073709551616", "N", "-18,446,744,073,709,551,616.00"},
             {"18446744073709551616", "", "18446744073709551616"},
             {"18446744073709551616", "D22", "0018446744073709551616"},
             {"18446744073709551616", "F1", "18446744073709551616.0"},
             {"18446744073709551616", "E4", "1.8447E+019"},
             {"18446744073709551616", "e", "1.844674e+019"},
             {"18446744073709551616", "E0", "2E+019"},
             {"99999999999999999999", "E2", "1.00E+020"},
             {"18446744073709551616", "G5", "1.8447E+19"},
             {"100000000000000000000", "G3", "1E+20"},
             {"18446744073709551616", "G", "18446744073709551616"},
             {"18446744073709551616", "P0", "1,844,674,407,370,955,161,600 %"},
         }) {
        EXPECT_EQ(BigInt::Parse(c.value).ToString(c.format, CultureInfo::InvariantCulture()),
                  c.expected)
            << c.value << " \"" << c.format << '"';
    }
    const BigInt huge = BigInt::Parse(kHuge);
    // Beyond 64 bits, hexadecimal and custom patterns are refused with an exception instead of
    // giving a wrong text.
    EXPECT_THROW(huge.ToString("X"), FormatException);
    EXPECT_THROW(huge.ToString("#,#"), FormatException);
    // A precision above 99 makes a pattern, which a value beyond 64 bits does not take, so no
    // format asks for a billion zeros.
    EXPECT_THROW(huge.ToString("F999999999"), FormatException);
    // The point and 99 decimals add 100 characters to the digits.
    EXPECT_EQ(huge.ToString("F99").size(), std::string(kHuge).size() + 100);
    EXPECT_EQ(Format("{0:N0}!", BigInt(-1234)), "-1,234!");
}

TEST(BigIntTest, FormattedStringAndLetterNotation) {
    struct Case {
        const char* value;
        const char* formatted;
        const char* simple;
    };
    // The two notations differ. The first cuts to two decimals, so 999999 stays at 999.99K, and it
    // leaves negative values without a suffix. The second rounds first, drops trailing zeros and
    // abbreviates negatives too. Their suffixes part ways at 10^15, where the second turns to
    // letters: a there, and f five thousandfold steps later at 10^30.
    for (const Case& c : std::vector<Case>{
             {"999", "999", "999"},
             {"-5000", "-5,000", "-5 K"},
             {"1000", "1.00K", "1 K"},
             {"123456", "123.45K", "123.4 K"},
             {"999999", "999.99K", "1 M"},  // E4 rounds the leading digits
             {"1234567", "1.23M", "1.234 M"},
             {"115000", "115.00K", "115 K"},  // 1.15 x 100 in binary would cut to 114.9
             {"12345678901", "12.34B", "12.34 B"},
             {"1000000000000000", "1.00Qn", "1 a"},
             {"1000000000000000000000000000000", "1.00No", "1 f"},
         }) {
        const BigInt value = BigInt::Parse(c.value);
        EXPECT_EQ(value.ToFormattedString(), c.formatted) << c.value;
        EXPECT_EQ(value.GetSimpleExponent("{0} {1}"), c.simple) << c.value;
    }
}

TEST(BigIntTest, XmlFormIsTheDecimalText) {
    const BigInt value = BigInt::Parse("-" + std::string(kHuge));
    Bytes bytes;
    XmlUtility::ObjectToXMLStream(value, bytes);
    const std::string xml(bytes.begin(), bytes.end());
    // The number is written as plain digits with its sign, not as fields of an object.
    EXPECT_NE(xml.find(std::string("<BigInt>-") + kHuge + "</BigInt>"), std::string::npos) << xml;

    std::optional<BigInt> read;
    ASSERT_TRUE(XmlUtility::DeserializeXML(read, bytes));
    EXPECT_EQ(*read, value);

    const std::string broken = "<BigInt>12x</BigInt>";
    std::optional<BigInt> bad;
    // Malformed digits surface as an XML read error, not as the invalid_argument that Parse
    // throws.
    EXPECT_THROW(XmlUtility::DeserializeXML(bad, Bytes(broken.begin(), broken.end())),
                 XmlReadError);
}

TEST(BigIntTest, SaveStringCarriesTheValueThroughSerialisation) {
    BigInt saved = BigInt::Parse(kHuge);
    // The number travels as text: this call writes the digits into saveString, and
    // OnAfterDeserialize parses them back. Between the two objects only that string is copied.
    saved.OnBeforeSerialize();
    EXPECT_EQ(saved.saveString, kHuge);

    BigInt restored;
    restored.saveString = saved.saveString;
    restored.OnAfterDeserialize();
    EXPECT_EQ(restored, saved);

    // Text that is no number is refused with an exception and not quietly read as zero.
    restored.saveString = "lots";
    EXPECT_THROW(restored.OnAfterDeserialize(), std::invalid_argument);
}

}  // namespace
}  // namespace Quillmere
