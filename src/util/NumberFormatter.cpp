// Output must match .NET Framework's byte for byte, quirks included. A number becomes a
// NumberBuffer of decimal digits; a standard format rounds and lays those digits out (fixed,
// grouped, scientific, general); a custom pattern is read twice, once to learn its placeholders
// and once to write it.

#include "src/util/NumberFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "src/util/FormatException.h"
#include "src/util/NumberBuffer.h"

namespace Quillmere {

namespace {

constexpr int kSingleGeneralDigits = 7;
constexpr int kDoubleGeneralDigits = 15;
constexpr int kSingleRoundTripDigits = 9;
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kDecimalDigits = 29;
// Negative, so a test such as precision < 0 selects the default, and a padding test such as
// minDigits > length adds nothing.
constexpr int kNoPrecision = -1;

// Marked noreturn so that functions can end on a call to it without returning a value.
[[noreturn]] void BadSpecifier() {
    throw FormatException(FormatException::kBadFormatSpecifier);
}

// Compares plain ranges, so the locale has no say and the bytes of a multi-byte UTF-8 character
// never count as letters.
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The per mille sign in UTF-8.
bool IsPerMille(std::string_view format, std::size_t at) {
    // substr stops at the end of the format, so a cut-off sequence simply compares unequal. The
    // index must not pass the end, or substr throws; callers give the index of a character they
    // have already read.
    return format.substr(at, 3) == "\xE2\x80\xB0";
}

using Specifier = NumberFormatter::Specifier;

// Hands out the buffer's digits in order, then zeros.
class DigitReader {
public:
    // Keeps a pointer into the buffer, so the buffer must outlive the reader and be rounded before
    // reading starts.
    explicit DigitReader(const NumberBuffer& number) : digits_(number.digits) {}
    bool HasMore() const { return digits_[next_] != '\0'; }
    char Next() { return HasMore() ? digits_[next_++] : '0'; }

private:
    const char* digits_;
    int next_ = 0;
};

// Writes the letter, the sign and the exponent padded to minDigits: -5 with 'E' and 3 gives
// "E-005". A negative sign is always written, a positive one only when positiveSign asks for it.
void AppendExponent(std::string& out, const NumberFormatInfo& info, int value, char letter,
                    int minDigits, bool positiveSign) {
    out += letter;
    if (value < 0) {
        out += info.negativeSign;
        value = -value;
    } else if (positiveSign) {
        out += info.positiveSign;
    }
    char text[16];
    const int length = static_cast<int>(std::to_chars(text, text + sizeof text, value).ptr - text);
    if (minDigits > length) out.append(static_cast<std::size_t>(minDigits - length), '0');
    out.append(text, static_cast<std::size_t>(length));
}

// Lays out digits that the caller has already rounded to this many decimals; nothing is rounded
// here, and the caller has already written the sign.
void AppendFixed(std::string& out, const NumberBuffer& number, int decimals, bool grouped,
                 const NumberFormatInfo& info) {
    DigitReader digits(number);
    if (number.scale > 0) {
        for (int remaining = number.scale; remaining > 0; --remaining) {
            out += digits.Next();
            // remaining counts the integer digits from the current one down to the units. With
            // scale 7 a separator follows at 7 and 4, giving 1,234,567; the test for more than 1
            // keeps one from following the units.
            if (grouped && remaining > 1 && (remaining - 1) % 3 == 0) out += info.groupSeparator;
        }
    } else {
        out += '0';
    }
    if (decimals <= 0) return;
    out += info.decimalSeparator;
    // A negative scale means zeros between the separator and the first digit: digits 12 with scale
    // -2 and 4 decimals give 0.0012. The cap keeps decimals from going below zero, which the cast
    // to size_t further down would turn into a huge count.
    if (number.scale < 0) {
        const int zeros = std::min(-number.scale, decimals);
        out.append(static_cast<std::size_t>(zeros), '0');
        decimals -= zeros;
    }
    for (; decimals > 0 && digits.HasMore(); --decimals)
        out += digits.Next();
    out.append(static_cast<std::size_t>(decimals), '0');
}

// significantDigits includes the digit before the separator, so 1234.5 with 7 gives
// "1.234500E+003".
void AppendScientific(std::string& out, const NumberBuffer& number, int significantDigits,
                      char letter, const NumberFormatInfo& info) {
    DigitReader digits(number);
    out += digits.Next();
    if (significantDigits != 1) out += info.decimalSeparator;
    while (--significantDigits > 0)
        out += digits.Next();
    // The first digit stands before the separator, so the exponent is one less than the scale.
    // Zero has scale 0 and would otherwise get an exponent of -1.
    AppendExponent(out, info, number.IsZero() ? 0 : number.scale - 1, letter, 3, true);
}

// Writes all the digits left in the buffer; maxDigits only decides when to switch to an exponent.
// Rounding must come first.
void AppendGeneral(std::string& out, const NumberBuffer& number, int maxDigits, char letter,
                   const NumberFormatInfo& info) {
    int position = number.scale;
    // With 15 digits, a scale of 15 is still written out and 1e15, whose scale is 16, becomes
    // "1E+15". At the small end 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4
    // and becomes "1E-05".
    const bool scientific = position > maxDigits || position < -3;
    if (scientific) position = 1;
    DigitReader digits(number);
    if (position > 0) {
        for (; position > 0; --position)
            out += digits.Next();
    } else {
        out += '0';
    }
    // After the integer part, position is zero or negative; a negative value is the number of
    // zeros to write before the first digit. A whole number has no digits left here and gets no
    // separator.
    if (digits.HasMore() || position < 0) {
        out += info.decimalSeparator;
        for (; position < 0; ++position)
            out += '0';
        while (digits.HasMore())
            out += digits.Next();
    }
    if (scientific) AppendExponent(out, info, number.scale - 1, letter, 2, true);
}

// F N E G P on a buffer of digits; "G" arrives with its precision already chosen.
void AppendStandard(std::string& out, NumberBuffer& number, char letter, int precision,
                    const NumberFormatInfo& info) {
    // In each case rounding comes before the sign, because rounding may turn the number into zero
    // and change whether it counts as negative. The buffer is changed in place and cannot be
    // reused for another format.
    switch (letter) {
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            if (precision < 0) precision = 2;
            // Round counts from the first digit, so the integer digits are added to the decimals:
            // 1234.567 has scale 4, and "F2" keeps 6 digits for 1234.57.
            number.Round(number.scale + precision);
            if (number.negative) out += info.negativeSign;
            AppendFixed(out, number, precision, UpperAscii(letter) == 'N', info);
            return;
        case 'E':
        case 'e':
            if (precision < 0) precision = 6;
            // The precision of "E" counts decimals; one more digit stands before the separator.
            ++precision;
            number.Round(precision);
            if (number.negative) out += info.negativeSign;
            AppendScientific(out, number, precision, letter, info);
            return;
        case 'G':
        case 'g':
            number.Round(precision);
            if (number.negative) out += info.negativeSign;
            AppendGeneral(out, number, precision, letter == 'g' ? 'e' : 'E', info);
            return;
        case 'P':
        case 'p':
            if (precision < 0) precision = 2;
            // Raising the scale by two multiplies by a hundred without touching the digits, and
            // doing it before rounding makes the precision apply to the percentage: 0.1234 becomes
            // "12.34 %".
            number.scale += 2;
            number.Round(number.scale + precision);
            if (number.negative) out += info.negativeSign;
            AppendFixed(out, number, precision, true, info);
            out += ' ';
            out += info.percentSymbol;
            return;
        default:
            // An integer formatted with "R" ends here, as does any other letter that AppendInteger
            // does not handle itself.
            BadSpecifier();
    }
}

// The start of section 0, 1 (negative) or 2 (zero); 0 when the pattern has no such section or it
// is empty.
std::size_t FindSection(std::string_view format, int section) {
    // Walks the pattern by the same quote and backslash rules as AppendCustom, so a semicolon
    // inside literal text does not split it. For "0;(0);-" section 1 starts at index 2 and section
    // 2 at index 6.
    if (section == 0) return 0;
    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i++];
        switch (ch) {
            case '\'':
            case '"':
                while (i < format.size() && format[i++] != ch) {
                }
                break;
            case '\\':
                if (i < format.size()) ++i;
                break;
            case ';':
                // Leaves only the switch; the scan goes on to the next semicolon until the wanted
                // section is reached.
                if (--section != 0) break;
                if (i < format.size() && format[i] != ';') return i;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

// What one section of a custom pattern asks of the number, learnt by reading it once: how many
// placeholders, where the point and the first and last '0' stand, the powers of ten that '%',
// per mille and commas before the point add, whether it groups and whether it has an exponent.
struct SectionLayout {
    static constexpr int kNoZero = 0x7FFFFFFF;

    std::size_t start = 0;
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = kNoZero;
    int lastDigit = 0;
    int scaleAdjust = 0;
    bool scientific = false;
    bool thousandSeps = false;
};

SectionLayout ReadSection(std::string_view format, std::size_t start) {
    SectionLayout layout;
    layout.start = start;
    int thousandPos = -1;
    int thousandCount = 0;
    const std::size_t size = format.size();
    std::size_t i = start;
    while (i < size) {
        const char ch = format[i++];
        if (ch == ';') break;
        switch (ch) {
            case '#':
                ++layout.digitCount;
                break;
            case '0':
                if (layout.firstDigit == SectionLayout::kNoZero)
                    layout.firstDigit = layout.digitCount;
                ++layout.digitCount;
                layout.lastDigit = layout.digitCount;
                break;
            case '.':
                if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
                break;
            case ',':
                if (layout.digitCount > 0 && layout.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == layout.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        layout.thousandSeps = true;
                    }
                    thousandPos = layout.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                layout.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (i < size && format[i++] != ch) {
                }
                break;
            case '\\':
                if (i < size) ++i;
                break;
            case 'E':
            case 'e':
                if ((i < size && format[i] == '0') ||
                    (i + 1 < size && (format[i] == '+' || format[i] == '-') &&
                     format[i + 1] == '0')) {
                    while (++i < size && format[i] == '0') {
                    }
                    layout.scientific = true;
                }
                break;
            default:
                if (IsPerMille(format, i - 1)) {
                    layout.scaleAdjust += 3;
                    i += 2;
                }
                break;
        }
    }
    if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
    // Commas right before the decimal point divide by a thousand each; any other comma between
    // digit placeholders asks for group separators.
    if (thousandPos >= 0) {
        if (thousandPos == layout.decimalPos)
            layout.scaleAdjust -= thousandCount * 3;
        else
            layout.thousandSeps = true;
    }
    return layout;
}

// Picks the section for the number's sign and rounds the number to what that section shows; a
// value that rounds to zero moves on to the zero section when the pattern has one.
SectionLayout PrepareSection(NumberBuffer& number, std::string_view format) {
    std::size_t section = FindSection(format, number.IsZero() ? 2 : number.negative ? 1 : 0);
    while (true) {
        const SectionLayout layout = ReadSection(format, section);
        if (number.IsZero()) {
            number.scale = 0;
            return layout;
        }
        number.scale += layout.scaleAdjust;
        number.Round(layout.scientific ? layout.digitCount
                                       : number.scale + layout.digitCount - layout.decimalPos);
        if (number.IsZero()) {
            const std::size_t zeroSection = FindSection(format, 2);
            if (zeroSection != section) {
                section = zeroSection;
                continue;
            }
        }
        return layout;
    }
}

// Hands the rounded digits to the section's placeholders from left to right: integer digits
// beyond the placeholders all go to the first one, missing ones become '0' only from the first
// '0' placeholder on, and fraction digits stop after the last '0' once the digits run out.
class PlaceholderWriter {
public:
    PlaceholderWriter(const NumberBuffer& number, const SectionLayout& layout,
                      const NumberFormatInfo& info)
        : digits_(number),
          info_(info),
          firstDigit_(layout.firstDigit < layout.decimalPos ? layout.decimalPos - layout.firstDigit
                                                            : 0),
          lastDigit_(layout.lastDigit > layout.decimalPos ? layout.decimalPos - layout.lastDigit
                                                          : 0),
          digitPos_(layout.scientific ? layout.decimalPos
                                      : std::max(number.scale, layout.decimalPos)),
          adjust_(layout.scientific ? 0 : number.scale - layout.decimalPos),
          hasFraction_(layout.decimalPos < layout.digitCount),
          thousandSeps_(layout.thousandSeps) {}

    // Before the first placeholder or point: every integer digit that has no placeholder.
    void WriteSurplus(std::string& out) {
        for (; adjust_ > 0; --adjust_, --digitPos_) {
            out += digits_.Next();
            Separate(out);
        }
    }

    void WritePlaceholder(std::string& out) {
        char digit = '\0';
        if (adjust_ < 0) {
            ++adjust_;
            if (digitPos_ <= firstDigit_) digit = '0';
        } else if (digits_.HasMore()) {
            digit = digits_.Next();
        } else if (digitPos_ > lastDigit_) {
            digit = '0';
        }
        if (digit != '\0') {
            out += digit;
            Separate(out);
        }
        --digitPos_;
    }

    // The point is written once, where the integer placeholders end, and only when a fraction
    // digit follows it.
    void WritePoint(std::string& out) {
        if (digitPos_ != 0 || pointWritten_) return;
        if (lastDigit_ < 0 || (hasFraction_ && digits_.HasMore())) {
            out += info_.decimalSeparator;
            pointWritten_ = true;
        }
    }

private:
    void Separate(std::string& out) const {
        if (thousandSeps_ && digitPos_ > 1 && (digitPos_ - 1) % 3 == 0) out += info_.groupSeparator;
    }

    DigitReader digits_;
    const NumberFormatInfo& info_;
    const int firstDigit_;
    const int lastDigit_;
    int digitPos_;
    int adjust_;
    const bool hasFraction_;
    const bool thousandSeps_;
    bool pointWritten_ = false;
};

// An 'E' or 'e' of the pattern; `i` is just past it. The first one of a scientific section that
// is followed by "0", "+0" or "-0" writes the exponent; any other is written as it stands, with
// its sign and zeros. Returns the index after what was consumed.
std::size_t AppendPatternExponent(std::string& out, std::string_view format, std::size_t i,
                                  char letter, bool& exponentPending, int exponent,
                                  const NumberFormatInfo& info) {
    const std::size_t size = format.size();
    if (!exponentPending) {
        out += letter;
        if (i < size && (format[i] == '+' || format[i] == '-')) out += format[i++];
        while (i < size && format[i] == '0')
            out += format[i++];
        return i;
    }
    bool positiveSign = false;
    int minDigits = 0;
    if (i < size && format[i] == '0') {
        ++minDigits;
    } else if (i + 1 < size && format[i] == '+' && format[i + 1] == '0') {
        positiveSign = true;
    } else if (!(i + 1 < size && format[i] == '-' && format[i + 1] == '0')) {
        out += letter;
        return i;
    }
    while (++i < size && format[i] == '0')
        ++minDigits;
    AppendExponent(out, info, exponent, letter, std::min(minDigits, 10), positiveSign);
    exponentPending = false;
    return i;
}

// Writes the chosen section with the rounded number.
void WriteSection(std::string& out, const NumberBuffer& number, std::string_view format,
                  const SectionLayout& layout, const NumberFormatInfo& info) {
    PlaceholderWriter placeholders(number, layout, info);
    bool exponentPending = layout.scientific;
    const int exponent = number.IsZero() ? 0 : number.scale - layout.decimalPos;
    const std::size_t size = format.size();
    std::size_t i = layout.start;
    while (i < size) {
        const char ch = format[i++];
        if (ch == ';') break;
        if (ch == '#' || ch == '0' || ch == '.') placeholders.WriteSurplus(out);
        switch (ch) {
            case '#':
            case '0':
                placeholders.WritePlaceholder(out);
                break;
            case '.':
                placeholders.WritePoint(out);
                break;
            case '%':
                out += info.percentSymbol;
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (i < size && format[i] != ch)
                    out += format[i++];
                if (i < size) ++i;
                break;
            case '\\':
                if (i < size) out += format[i++];
                break;
            case 'E':
            case 'e':
                i = AppendPatternExponent(out, format, i, ch, exponentPending, exponent, info);
                break;
            default:
                if (IsPerMille(format, i - 1)) {
                    out += info.perMilleSymbol;
                    i += 2;
                } else {
                    out += ch;
                }
                break;
        }
    }
}

void AppendCustom(std::string& out, NumberBuffer& number, std::string_view format,
                  const NumberFormatInfo& info) {
    // A NUL ends a pattern, as it does in .NET.
    format = format.substr(0, format.find('\0'));
    const std::size_t start = out.size();
    const SectionLayout layout = PrepareSection(number, format);
    // A value that rounds to zero is written without its sign; otherwise the sign goes in front
    // unless the negative section, which writes its own, was chosen.
    const bool showSign = number.negative && layout.start == 0 && !number.IsZero();
    if (showSign && number.scale != 0) out += info.negativeSign;
    WriteSection(out, number, format, layout, info);
    if (showSign && number.scale == 0 && out.size() > start) out.insert(start, info.negativeSign);
}

void AppendIntegerDigits(std::string& out, std::uint64_t magnitude, bool negative, int minDigits,
                         const NumberFormatInfo& info) {
    if (negative) out += info.negativeSign;
    char text[20];
    const int length =
        static_cast<int>(std::to_chars(text, text + sizeof text, magnitude).ptr - text);
    if (minDigits > length) out.append(static_cast<std::size_t>(minDigits - length), '0');
    out.append(text, static_cast<std::size_t>(length));
}

// Fills the array from its right end, lowest digit first, so no reversal is needed. The loop body
// runs once even for zero, which gives "0"; 64 bits need at most 16 digits.
void AppendHex(std::string& out, std::uint64_t bits, int minDigits, bool upper) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[16];
    int length = 0;
    do {
        text[15 - length++] = alphabet[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    if (minDigits > length) out.append(static_cast<std::size_t>(minDigits - length), '0');
    out.append(text + 16 - length, static_cast<std::size_t>(length));
}

void AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, std::uint64_t bits,
                   std::string_view format, const CultureInfo& culture) {
    const NumberFormatInfo& info = culture.numberFormat;
    const Specifier specifier = NumberFormatter::ParseSpecifier(format);
    const char upper = UpperAscii(specifier.letter);
    if (upper == 'G' ? specifier.precision < 1 : upper == 'D') {
        AppendIntegerDigits(out, magnitude, negative, specifier.precision, info);
        return;
    }
    if (upper == 'X') {
        AppendHex(out, bits, specifier.precision, specifier.letter == 'X');
        return;
    }
    NumberBuffer number;
    number.SetInteger(magnitude, negative);
    if (specifier.letter == '\0')
        AppendCustom(out, number, format, info);
    else
        AppendStandard(out, number, specifier.letter, specifier.precision, info);
}

// "R" tries the general digits and takes the round-trip digits when those do not read back as
// the value: 0.1 writes "0.1", 0.1 + 0.2 writes "0.30000000000000004".
void AppendRoundTrip(std::string& out, NumberBuffer& number, double value, const float* single,
                     char letter, const NumberFormatInfo& info) {
    const int generalDigits = single ? kSingleGeneralDigits : kDoubleGeneralDigits;
    number.SetDouble(value, generalDigits);
    const double back = number.ToDouble();
    const bool readsBack = single ? std::fabs(back) <= std::numeric_limits<float>::max() &&
                                        static_cast<float>(back) == *single
                                  : back == value;
    const int digits =
        readsBack ? generalDigits : (single ? kSingleRoundTripDigits : kDoubleRoundTripDigits);
    if (!readsBack) number.SetDouble(value, digits);
    if (number.negative) out += info.negativeSign;
    AppendGeneral(out, number, digits, letter == 'r' ? 'e' : 'E', info);
}

// Every format but "R" starts from the value reduced to 15 significant digits (a float: 7); "E"
// with more than 14 decimals and "G" with more than 15 digits start from 17 (a float: 9 for
// more than 6 and 7).
void AppendFloatingPoint(std::string& out, double value, const float* single,
                         std::string_view format, const CultureInfo& culture) {
    const NumberFormatInfo& info = culture.numberFormat;
    if (std::isnan(value)) {
        out += info.nanSymbol;
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? info.negativeInfinitySymbol : info.positiveInfinitySymbol;
        return;
    }
    const Specifier specifier = NumberFormatter::ParseSpecifier(format);
    const int generalDigits = single ? kSingleGeneralDigits : kDoubleGeneralDigits;
    const int roundTripDigits = single ? kSingleRoundTripDigits : kDoubleRoundTripDigits;
    NumberBuffer number;
    switch (UpperAscii(specifier.letter)) {
        case '\0':
            number.SetDouble(value, generalDigits);
            AppendCustom(out, number, format, info);
            return;
        case 'R':
            AppendRoundTrip(out, number, value, single, specifier.letter, info);
            return;
        case 'G':
            number.SetDouble(value,
                             specifier.precision > generalDigits ? roundTripDigits : generalDigits);
            AppendStandard(out, number, specifier.letter,
                           specifier.precision > 0 ? specifier.precision : generalDigits, info);
            return;
        case 'E':
            number.SetDouble(
                value, specifier.precision >= generalDigits ? roundTripDigits : generalDigits);
            AppendStandard(out, number, specifier.letter, specifier.precision, info);
            return;
        case 'F':
        case 'N':
        case 'P':
            number.SetDouble(value, generalDigits);
            AppendStandard(out, number, specifier.letter, specifier.precision, info);
            return;
        default:
            BadSpecifier();
    }
}

// The general form without a precision keeps every stored place and never turns scientific.
void AppendEveryPlace(std::string& out, std::string_view coefficient, int places, bool negative,
                      const NumberFormatInfo& info) {
    if (negative && !coefficient.empty()) out += info.negativeSign;
    const int length = static_cast<int>(coefficient.size());
    const int integerDigits = length - places;
    if (integerDigits > 0)
        out.append(coefficient.substr(0, static_cast<std::size_t>(integerDigits)));
    else
        out += '0';
    if (places <= 0) return;
    out += info.decimalSeparator;
    if (integerDigits < 0) out.append(static_cast<std::size_t>(-integerDigits), '0');
    out.append(coefficient.substr(static_cast<std::size_t>(std::max(integerDigits, 0))));
}

std::uint64_t WidthMask(int byteWidth) {
    // Shifting a 64-bit value by 64 is undefined, so eight bytes get their own case. Two bytes
    // give 0xFFFF.
    return byteWidth >= 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * byteWidth)) - 1;
}

}  // namespace

// A letter with an optional precision of up to 99 is a standard format; anything else, a larger
// precision included, is a custom pattern ("D100" writes "D1" and two digit placeholders). The
// digits are read until the value reaches two figures, so leading zeros do not count.
NumberFormatter::Specifier NumberFormatter::ParseSpecifier(std::string_view format) {
    if (format.empty() || format[0] == '\0') return {'G', kNoPrecision};
    const char letter = format[0];
    if (!IsAsciiLetter(letter)) return {'\0', kNoPrecision};
    int precision = kNoPrecision;
    std::size_t i = 1;
    if (i < format.size() && IsAsciiDigit(format[i])) {
        precision = 0;
        while (i < format.size() && IsAsciiDigit(format[i])) {
            precision = precision * 10 + (format[i++] - '0');
            if (precision >= 10) break;
        }
    }
    if (i >= format.size() || format[i] == '\0') return {letter, precision};
    return {'\0', kNoPrecision};
}

void NumberFormatter::AppendSigned(std::string& out, std::int64_t value, int byteWidth,
                                   std::string_view format, const CultureInfo& culture) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Subtracting in unsigned arithmetic gives the right magnitude even for the lowest 64-bit
    // value, whose negation does not fit the signed type. The mask removes the sign extension, so
    // a 16-bit -1 gives "FFFF" in hexadecimal.
    AppendInteger(out, value < 0 ? 0 - bits : bits, value < 0, bits & WidthMask(byteWidth), format,
                  culture);
}

void NumberFormatter::AppendUnsigned(std::string& out, std::uint64_t value, int byteWidth,
                                     std::string_view format, const CultureInfo& culture) {
    AppendInteger(out, value, false, value & WidthMask(byteWidth), format, culture);
}

void NumberFormatter::AppendDouble(std::string& out, double value, std::string_view format,
                                   const CultureInfo& culture) {
    AppendFloatingPoint(out, value, nullptr, format, culture);
}

void NumberFormatter::AppendSingle(std::string& out, float value, std::string_view format,
                                   const CultureInfo& culture) {
    // Widening a float to double is exact, so the exact-digit formats lose nothing; the pointer
    // keeps the float itself for "R".
    AppendFloatingPoint(out, static_cast<double>(value), &value, format, culture);
}

void NumberFormatter::AppendDecimal(std::string& out, std::string_view coefficient, int places,
                                    bool negative, std::string_view format,
                                    const CultureInfo& culture) {
    while (!coefficient.empty() && coefficient.front() == '0')
        coefficient.remove_prefix(1);
    if (coefficient.size() > static_cast<std::size_t>(kDecimalDigits) || places < 0 ||
        places > kDecimalDigits - 1)
        throw std::invalid_argument(
            "NumberFormatter::AppendDecimal: " + std::to_string(coefficient.size()) +
            " digits with " + std::to_string(places) +
            " places are not a decimal (at most 29 digits, 0 to 28 places)");
    const NumberFormatInfo& info = culture.numberFormat;
    const Specifier specifier = NumberFormatter::ParseSpecifier(format);
    const char upper = UpperAscii(specifier.letter);
    if (upper == 'G' && specifier.precision == kNoPrecision) {
        AppendEveryPlace(out, coefficient, places, negative, info);
        return;
    }
    if (upper == 'R' || upper == 'D' || upper == 'X') BadSpecifier();
    NumberBuffer number;
    number.SetDecimal(coefficient, places, negative);
    if (specifier.letter == '\0')
        AppendCustom(out, number, format, info);
    else
        AppendStandard(
            out, number, specifier.letter,
            upper == 'G' && specifier.precision == 0 ? kDecimalDigits : specifier.precision, info);
}

}  // namespace Quillmere
