/*
 * Holds a number as a signed integer coefficient divided by 10^scale and does its work on those
 * integers, so no binary fraction enters. Parsing builds the pair digit by digit, scaling moves
 * the decimal point before it touches the coefficient, and formatting hands the bare digits, the
 * scale and the sign to the number formatter. The 128-bit arithmetic leaves room above the 96-bit
 * limit, so a coefficient can be multiplied by ten first and checked afterwards.
 */
#include "src/numbers/Decimal.h"

#include <algorithm>
#include <stdexcept>

#include "src/util/NumberFormatter.h"

namespace Quillmere {

namespace {

__extension__ typedef __int128 Wide;

// 2^96 - 1: the largest coefficient the 96-bit form holds.
constexpr Wide kMaxCoefficient = (Wide(1) << 96) - 1;
// 10^38 is the largest power of ten below 2^127.
constexpr int kMaxPower = 38;

Wide PowerOfTen(int power) {
    Wide result = 1;
    for (int i = 0; i < power; ++i)
        result *= 10;
    return result;
}

[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error("Value was either too large or too small for a Decimal.");
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Divides a non-negative magnitude by 10^places, rounding half to even.
Wide DivideHalfEven(Wide magnitude, int places) {
    // A coefficient below 2^96 has at most 29 digits, so dropping 39 or more places leaves far
    // less than half a unit.
    if (places > kMaxPower) return 0;
    const Wide divisor = PowerOfTen(places);
    Wide quotient = magnitude / divisor;
    const Wide remainder = magnitude % divisor;
    // The doubling cannot overflow, since the remainder is no larger than the 96-bit magnitude.
    // With one place dropped, 25 is a tie and stays at the even 2, while 35 goes to 4.
    const Wide twice = remainder * 2;
    if (twice > divisor || (twice == divisor && quotient % 2 != 0)) ++quotient;
    return quotient;
}

// Writes the digits of a non-negative magnitude into `text` (room for 40) and returns their count.
int WriteDigits(char* text, Wide magnitude) {
    char reversed[40];
    int length = 0;
    do {
        reversed[length++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    for (int i = 0; i < length; ++i)
        text[i] = reversed[length - 1 - i];
    return length;
}

}  // namespace

Decimal::Decimal(std::int64_t value) : coefficient_(value) {}

Decimal Decimal::Parse(std::string_view text) {
    const std::string_view original = text;
    auto fail = [&]() -> Decimal {
        throw std::invalid_argument("Decimal: \"" + std::string(original) +
                                    "\" is not a decimal number");
    };
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Wide magnitude = 0;
    int scale = 0;
    int digitCount = 0;
    bool inFraction = false;
    bool full = false;  // places are being rounded off
    int firstDropped = -1;
    bool droppedNonZero = false;
    for (const char c : text) {
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9') return fail();
        ++digitCount;
        const int digit = c - '0';
        // Only places after the point may be rounded off; whole digits that do not fit throw
        // below. Once a place is dropped the flag stays set, because a later, smaller digit might
        // fit again and would land in the wrong place.
        if (full ||
            (inFraction && (scale == kMaxScale || magnitude * 10 + digit > kMaxCoefficient))) {
            full = true;
            if (firstDropped < 0)
                firstDropped = digit;
            else if (digit != 0)
                droppedNonZero = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
        if (magnitude > kMaxCoefficient) ThrowOverflow();
        if (inFraction) ++scale;
    }
    // Rejects an empty text, a lone sign and a lone point, while "5." and ".5" pass.
    if (digitCount == 0) return fail();
    // Rounds half to even: after a last kept digit of 2, a dropped 5 changes nothing but a dropped
    // 51 gives 3. The step up can itself pass the limit, hence the second check.
    if (firstDropped > 5 || (firstDropped == 5 && (droppedNonZero || magnitude % 2 != 0))) {
        ++magnitude;
        if (magnitude > kMaxCoefficient) ThrowOverflow();
    }
    return Decimal(negative ? -magnitude : magnitude, scale);
}

Decimal Decimal::ScaledByPowerOfTen(int power) const {
    // Without this return, zero would run the multiplying loop for the whole power, as it never
    // reaches the overflow check.
    if (coefficient_ == 0) return Decimal();
    Wide coefficient = coefficient_;
    std::int64_t scale = scale_;
    if (power >= 0) {
        // Uses up stored places first: 1.5 times 10^3 goes from 15 at scale 1 to 15 at scale 0,
        // and the two powers left make it 1500.
        const std::int64_t fromScale = std::min<std::int64_t>(scale, power);
        scale -= fromScale;
        for (std::int64_t left = power - fromScale; left > 0; --left) {
            coefficient *= 10;
            if (coefficient > kMaxCoefficient || coefficient < -kMaxCoefficient) ThrowOverflow();
        }
        return Decimal(coefficient, static_cast<int>(scale));
    }
    scale -= power;
    if (scale <= kMaxScale) return Decimal(coefficient, static_cast<int>(scale));
    // The cap of 39 is just past the largest power of ten available, so DivideHalfEven answers 0
    // for anything longer.
    const int drop = static_cast<int>(std::min<std::int64_t>(scale - kMaxScale, kMaxPower + 1));
    const Wide magnitude = DivideHalfEven(coefficient < 0 ? -coefficient : coefficient, drop);
    return Decimal(coefficient < 0 ? -magnitude : magnitude, kMaxScale);
}

Decimal Decimal::Truncated(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (scale_ <= decimals) return *this;
    // Integer division drops the sign's influence: -1.239 cut to two places is -1.23.
    return Decimal(coefficient_ / PowerOfTen(scale_ - decimals), decimals);
}

void Decimal::AppendTo(std::string& out, std::string_view format,
                       const CultureInfo& culture) const {
    char digits[40];
    const int length = WriteDigits(digits, coefficient_ < 0 ? -coefficient_ : coefficient_);
    NumberFormatter::AppendDecimal(out, std::string_view(digits, static_cast<std::size_t>(length)),
                                   scale_, coefficient_ < 0, format, culture);
}

std::string Decimal::ToString(std::string_view format, const CultureInfo& culture) const {
    std::string text;
    AppendTo(text, format, culture);
    return text;
}

std::string Decimal::ToString() const {
    return ToString({}, CultureInfo::InvariantCulture());
}

}  // namespace Quillmere
