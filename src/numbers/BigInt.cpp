// Formatting goes through the shared number formatter while a value fits 64 bits; beyond that
// the standard formats are laid out here from the decimal digits, the way the formatter lays
// out its own (same rounding, separators and exponent widths).

#include "src/numbers/BigInt.h"

#include <gmpxx.h>

#include <charconv>
#include <new>
#include <stdexcept>
#include <utility>

#include "src/numbers/Exponent.h"
#include "src/persistence/XmlUtility.h"
#include "src/util/FormatException.h"
#include "src/util/NumberFormatter.h"

namespace Quillmere {

// Construct, Compare and the 64-bit branches of ToString cast to these types; with a 32-bit long
// they would cut values short.
static_assert(sizeof(long) == 8 && sizeof(unsigned long) == 8,
              "64-bit integers travel through GMP's long and unsigned long");

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal digits of a magnitude beyond 64 bits, and where its decimal point sits.
struct Digits {
    std::string text;  // no leading zeros
    int scale = 0;     // digits before the point

    // Keeps `count` significant digits, rounding half away from zero.
    void Round(int count) {
        if (count < 0) count = 0;
        // Nothing is dropped when the text is already short enough, so it is not padded either; At
        // supplies any zeros the caller prints beyond it.
        if (static_cast<std::size_t>(count) >= text.size()) return;
        const bool up = text[static_cast<std::size_t>(count)] >= '5';
        text.resize(static_cast<std::size_t>(count));
        if (!up) return;
        // The carry runs left through the nines. "9996" cut to 3 digits becomes "999", then "000",
        // and the inserted 1 makes "1000" with scale 5, which stands for 10000. The text is then
        // one digit longer than `count`.
        int i = count - 1;
        for (; i >= 0 && text[static_cast<std::size_t>(i)] == '9'; --i)
            text[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++text[static_cast<std::size_t>(i)];
        } else {
            text.insert(0, 1, '1');
            ++scale;
        }
    }
    char At(int i) const {
        // Positions past the stored text read as zero, which is what lets a rounded or rescaled
        // number still print its full width.
        return i >= 0 && static_cast<std::size_t>(i) < text.size()
                   ? text[static_cast<std::size_t>(i)]
                   : '0';
    }
};

void AppendExponent(std::string& out, int value, char letter, int minDigits,
                    const NumberFormatInfo& info) {
    out += letter;
    // The sign is fixed because the numbers laid out here exceed 64 bits, so their exponent is
    // above zero.
    out += info.positiveSign;
    char text[16];
    const int length = static_cast<int>(std::to_chars(text, text + sizeof text, value).ptr - text);
    // Pads on the left: 20 with three digits asked for gives "020".
    if (minDigits > length) out.append(static_cast<std::size_t>(minDigits - length), '0');
    out.append(text, static_cast<std::size_t>(length));
}

void AppendIntegerDigits(std::string& out, const Digits& digits, bool grouped,
                         const NumberFormatInfo& info) {
    for (int i = 0; i < digits.scale; ++i) {
        out += digits.At(i);
        // Groups are counted from the point, not from the first digit: in 1234567 the separators
        // follow the 1 (6 digits left) and the 4 (3 left), giving "1,234,567" with a comma as
        // separator.
        const int remaining = digits.scale - i - 1;
        if (grouped && remaining > 0 && remaining % 3 == 0) out += info.groupSeparator;
    }
}

void AppendZeroDecimals(std::string& out, int decimals, const NumberFormatInfo& info) {
    // The value is whole, so its decimals are plain zeros; with none asked for, the separator is
    // left out too.
    if (decimals <= 0) return;
    out += info.decimalSeparator;
    out.append(static_cast<std::size_t>(decimals), '0');
}

void AppendWide(std::string& out, const mpz_class& value, std::string_view format,
                const CultureInfo& culture) {
    // Reached only from ToString for values that fit neither signed nor unsigned 64 bits, so the
    // digit text is never empty. A negative precision is treated as not given.
    const auto [letter, precision] = NumberFormatter::ParseSpecifier(format);
    if (letter == '\0')
        throw FormatException("Custom number patterns take integers of at most 64 bits.");
    const NumberFormatInfo& info = culture.numberFormat;
    Digits digits;
    mpz_class magnitude = abs(value);
    digits.text = magnitude.get_str();
    digits.scale = static_cast<int>(digits.text.size());
    // The sign is written first and the digits come from the magnitude, so rounding treats
    // negative and positive values alike.
    if (sgn(value) < 0) out += info.negativeSign;
    switch (letter) {
        case 'D':
        case 'd':
            // The precision is a minimum width in digits, without the sign: D25 puts five zeros
            // before a 20-digit number.
            if (precision > digits.scale)
                out.append(static_cast<std::size_t>(precision - digits.scale), '0');
            out += digits.text;
            return;
        case 'R':
        case 'r':
            out += digits.text;
            return;
        case 'G':
        case 'g': {
            // Without a precision, or when all digits fit in it, the number is written in full
            // with no exponent.
            if (precision <= 0 || digits.scale <= precision) {
                out += digits.text;
                return;
            }
            // G3 of 12345678901234567890123 (23 digits) rounds to "123" and gives "1.23E+22" with
            // the invariant signs.
            digits.Round(precision);
            // Trailing zeros carry no information here, but one digit must stay: 99999... rounded
            // to three digits ends as just "1".
            while (digits.text.size() > 1 && digits.text.back() == '0')
                digits.text.pop_back();
            out += digits.text[0];
            if (digits.text.size() > 1) {
                out += info.decimalSeparator;
                out.append(digits.text, 1);
            }
            // Read after Round, because a carry raises the scale by one and the exponent with it.
            AppendExponent(out, digits.scale - 1, letter == 'g' ? 'e' : 'E', 2, info);
            return;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            AppendIntegerDigits(out, digits, letter == 'N' || letter == 'n', info);
            AppendZeroDecimals(out, precision < 0 ? 2 : precision, info);
            return;
        case 'P':
        case 'p':
            // Multiplies by 100 by moving the point two places; At fills the two new places with
            // zeros.
            digits.scale += 2;
            AppendIntegerDigits(out, digits, true, info);
            AppendZeroDecimals(out, precision < 0 ? 2 : precision, info);
            out += ' ';
            out += info.percentSymbol;
            return;
        case 'E':
        case 'e': {
            const int decimals = precision < 0 ? 6 : precision;
            // One digit stands before the point, so E4 keeps five significant digits.
            digits.Round(decimals + 1);
            out += digits.At(0);
            if (decimals > 0) out += info.decimalSeparator;
            for (int i = 1; i <= decimals; ++i)
                out += digits.At(i);
            AppendExponent(out, digits.scale - 1, letter, 3, info);
            return;
        }
        case 'X':
        case 'x':
            throw FormatException("Hexadecimal formats take integers of at most 64 bits.");
        default:
            throw FormatException(FormatException::kBadFormatSpecifier);
    }
}

}  // namespace

// The GMP integer that lives in a BigInt's storage.
struct BigInt::Gmp {
    // The header reserves the bytes without seeing GMP, so a differing record size has to stop the
    // build here.
    static_assert(sizeof(mpz_class) == sizeof(BigInt::value_) &&
                      alignof(mpz_class) <= alignof(BigInt),
                  "BigInt's storage must hold GMP's integer exactly");

    static mpz_class& Of(BigInt& b) {
        // The bytes hold an object made by placement new; std::launder is what makes a pointer to
        // the raw array usable as a pointer to that object.
        return *std::launder(reinterpret_cast<mpz_class*>(b.value_));
    }
    static const mpz_class& Of(const BigInt& b) {
        return *std::launder(reinterpret_cast<const mpz_class*>(b.value_));
    }
    template <typename... Args>
    static void Make(BigInt& b, Args&&... args) {
        // Must run once in each constructor, before any call of Of. A second run would overwrite
        // the live integer and leak its digits.
        new (b.value_) mpz_class(std::forward<Args>(args)...);
    }
};

BigInt::BigInt() {
    Gmp::Make(*this);
}

void BigInt::Construct(std::int64_t value) {
    Gmp::Make(*this, static_cast<long>(value));
}

void BigInt::Construct(std::uint64_t value) {
    Gmp::Make(*this, static_cast<unsigned long>(value));
}

BigInt::BigInt(const BigInt& other) : saveString(other.saveString) {
    Gmp::Make(*this, Gmp::Of(other));
}

BigInt::BigInt(BigInt&& other) noexcept : saveString(std::move(other.saveString)) {
    // The moved-from integer stays a valid GMP object, as its destructor will still run on it.
    Gmp::Make(*this, std::move(Gmp::Of(other)));
}

BigInt& BigInt::operator=(const BigInt& other) {
    Gmp::Of(*this) = Gmp::Of(other);
    saveString = other.saveString;
    return *this;
}

BigInt& BigInt::operator=(BigInt&& other) noexcept {
    // Swapping needs no allocation, which suits noexcept; `other` keeps the old digits and frees
    // them when it is destroyed.
    Gmp::Of(*this).swap(Gmp::Of(other));
    saveString = std::move(other.saveString);
    return *this;
}

BigInt::~BigInt() {
    // The storage is a plain byte array, so nothing else would run GMP's destructor and release
    // the digits.
    Gmp::Of(*this).~mpz_class();
}

int BigInt::Compare(const BigInt& a, std::int64_t b) {
    const int result = mpz_cmp_si(Gmp::Of(a).get_mpz_t(), static_cast<long>(b));
    // GMP promises only the sign of its result, so it is reduced to -1, 0 or 1.
    return (result > 0) - (result < 0);
}

int BigInt::Compare(const BigInt& a, std::uint64_t b) {
    const int result = mpz_cmp_ui(Gmp::Of(a).get_mpz_t(), static_cast<unsigned long>(b));
    return (result > 0) - (result < 0);
}

BigInt BigInt::Parse(std::string_view text) {
    std::string_view body = text;
    while (!body.empty() && IsSpace(body.front()))
        body.remove_prefix(1);
    while (!body.empty() && IsSpace(body.back()))
        body.remove_suffix(1);
    bool negative = false;
    // At most one sign is taken off; "+-5" and "- 5" then fail the digit check, as does a sign
    // alone.
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    bool digitsOnly = !body.empty();
    for (const char c : body)
        digitsOnly = digitsOnly && IsDigit(c);
    if (!digitsOnly)
        throw std::invalid_argument("BigInt: \"" + std::string(text) +
                                    "\" is not a whole decimal number");
    BigInt result;
    // GMP would skip white space inside the digits; they are checked above, so it sees none.
    mpz_class& value = Gmp::Of(result);
    // The explicit base makes leading zeros harmless: "010" is ten, not an octal eight.
    value.set_str(std::string(body), 10);
    if (negative) value = -value;
    return result;
}

int BigInt::CompareTo(const BigInt& other) const {
    const int result = cmp(Gmp::Of(*this), Gmp::Of(other));
    return (result > 0) - (result < 0);
}

BigInt& operator+(BigInt& me, const BigInt& other) {
    // GMP lets operands overlap, so `a + a` doubles `a` correctly.
    BigInt::Gmp::Of(me) += BigInt::Gmp::Of(other);
    return me;
}

BigInt& operator-(BigInt& me, const BigInt& other) {
    BigInt::Gmp::Of(me) -= BigInt::Gmp::Of(other);
    return me;
}

BigInt& operator*(BigInt& me, const BigInt& other) {
    BigInt::Gmp::Of(me) *= BigInt::Gmp::Of(other);
    return me;
}

BigInt& operator/(BigInt& me, const BigInt& other) {
    // GMP stops the process on a zero divisor.
    const mpz_class& divisor = BigInt::Gmp::Of(other);
    // Checked before anything is written, so `me` is unchanged when this throws.
    if (sgn(divisor) == 0) throw std::domain_error("BigInt: division by zero");
    mpz_class& value = BigInt::Gmp::Of(me);
    mpz_tdiv_q(value.get_mpz_t(), value.get_mpz_t(), divisor.get_mpz_t());
    return me;
}

BigInt& BigInt::Pow(BigInt& me, int exponent) {
    if (exponent < 0)
        throw std::out_of_range("BigInt::Pow: exponent " + std::to_string(exponent) +
                                " is negative");
    mpz_class& value = Gmp::Of(me);
    // An exponent of 0 gives 1 for every base, zero included.
    mpz_pow_ui(value.get_mpz_t(), value.get_mpz_t(), static_cast<unsigned long>(exponent));
    return me;
}

int BigInt::DigitCount() const {
    const mpz_class& value = Gmp::Of(*this);
    if (sgn(value) == 0) return 1;
    // The size in base 10 is exact or one too many.
    std::size_t count = mpz_sizeinbase(value.get_mpz_t(), 10);
    // With an estimate of 4 for 999, the value is compared with 10^3; it is smaller, so the count
    // drops to 3. The comparison ignores the sign.
    if (count > 1) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, count - 1);
        if (mpz_cmpabs(value.get_mpz_t(), power.get_mpz_t()) < 0) --count;
    }
    return static_cast<int>(count);
}

std::string BigInt::ToString() const {
    return Gmp::Of(*this).get_str();
}

std::string BigInt::ToString(std::string_view format) const {
    return ToString(format, CultureInfo::CurrentCulture());
}

std::string BigInt::ToString(std::string_view format, const CultureInfo& culture) const {
    const mpz_class& value = Gmp::Of(*this);
    std::string text;
    // The signed test comes first and takes all negative values that fit; the unsigned one then
    // only catches 2^63 up to 2^64 - 1.
    if (value.fits_slong_p())
        NumberFormatter::AppendSigned(text, value.get_si(), 8, format, culture);
    else if (value.fits_ulong_p())
        NumberFormatter::AppendUnsigned(text, value.get_ui(), 8, format, culture);
    else
        AppendWide(text, value, format, culture);
    return text;
}

std::string BigInt::ToFormattedString() const {
    const mpz_class& value = Gmp::Of(*this);
    // Negative values of any size also end here and are written in full.
    if (value < 1000) return ToString("N0");
    mpz_class rest = value;
    int exponent = 3;
    // Stops with 1000 to 999999 left, so that two decimals can still be cut from it. 1234567
    // becomes 1234 with exponent 6.
    while (rest >= 1000000) {
        mpz_tdiv_q_ui(rest.get_mpz_t(), rest.get_mpz_t(), 1000);
        exponent += 3;
    }
    // The integer division drops the last digit before the double is made, so the text is cut, not
    // rounded up: 999999 gives 99999 / 100 = 999.99, never 1000.00.
    const double shown = static_cast<double>(rest.get_si() / 10) / 100;
    std::string text = Quillmere::ToString(shown, "F2");
    text += Exponent::GetExponent(exponent).abbr;
    return text;
}

std::string BigInt::GetSimpleExponent(std::string_view format) const {
    return GetSimpleExponent(format, CultureInfo::InvariantCulture());
}

std::string BigInt::GetSimpleExponent(std::string_view format,
                                      const CultureInfo& formatProvider) const {
    // The invariant culture fixes the point and the plus sign searched for below, whatever culture
    // the caller formats with. A 21-digit value starting 123456 gives "1.2346E+020": mantissa
    // 1.2346, exponent 20.
    const std::string scientific = ToString("E4", CultureInfo::InvariantCulture());
    const std::size_t letter = scientific.find('E');
    const std::string_view mantissa = std::string_view(scientific).substr(0, letter);
    int exponent = 0;
    const std::size_t plus = scientific.find('+');
    if (plus != std::string::npos)
        std::from_chars(scientific.data() + plus + 1, scientific.data() + scientific.size(),
                        exponent);
    return Exponent::To_aa_Notation(Decimal::Parse(mantissa), exponent, format, formatProvider);
}

void BigInt::WriteXml(XmlNode& element) const {
    element.AppendText(ToString());
}

void BigInt::ReadXml(XmlNode& element) {
    try {
        // Parsed into a separate object and swapped in only on success, so bad text leaves the
        // current value alone.
        BigInt parsed = Parse(XmlUtility::ReadElementString(element));
        Gmp::Of(*this).swap(Gmp::Of(parsed));
    } catch (const std::invalid_argument& error) {
        throw XmlReadError(error.what());
    }
}

void BigInt::OnAfterDeserialize() {
    // An empty `saveString` counts as bad text and throws; the number is then unchanged.
    BigInt parsed = Parse(saveString);
    Gmp::Of(*this).swap(Gmp::Of(parsed));
}

}  // namespace Quillmere
