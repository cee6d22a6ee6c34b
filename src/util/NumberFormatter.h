#pragma once
// Numbers as text, the way .NET Framework writes them: standard formats (D E F G N P R X, with an
// optional precision up to 99; a larger one makes the text a custom pattern) and custom patterns
// (0 # . , % E0 'literal' \ and up to three ; sections).
//
// A float or double is first reduced to 15 significant digits (a float: 7), rounded half away
// from zero, and every format but "R" rounds again on that decimal form: 1.005 with "F2" and with
// "0.00" both give "1.01", 11.0000002f gives "11". "E" with more than 14 decimals and "G" with
// more than 15 digits start from 17 digits instead (a float: 9, beyond 6 and 7). "R" writes the
// 15 (7) digits when they read back as the same value and 17 (9) otherwise. A number that is zero
// after rounding is written without a minus sign, -0.0 included. Everything appends to a caller's
// string and uses only stack buffers, and no format makes the output longer than its precision
// of at most 99 and the number's own digits call for.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "src/util/CultureInfo.h"

namespace Quillmere {

// The arithmetic types written as numbers: every integer type but bool and the character types,
// and float and double.
template <typename T>
concept FormattableNumber = (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                             !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                             !std::same_as<T, char16_t> && !std::same_as<T, char32_t>) ||
                            std::same_as<T, float> || std::same_as<T, double>;

class NumberFormatter {
public:
    // A standard format's letter and precision (-1 when none is given; the empty format is "G"),
    // or the letter '\0' for a custom pattern. Number types with formatters of their own read
    // their formats with it, so the line between the two is the same everywhere.
    struct Specifier {
        char letter;
        int precision;
    };
    static Specifier ParseSpecifier(std::string_view format);

    // `byteWidth` is the size of the value's type: "X" writes negative numbers in the two's
    // complement of that width. A malformed standard format throws FormatException.
    static void AppendSigned(std::string& out, std::int64_t value, int byteWidth,
                             std::string_view format, const CultureInfo& culture);
    static void AppendUnsigned(std::string& out, std::uint64_t value, int byteWidth,
                               std::string_view format, const CultureInfo& culture);
    static void AppendDouble(std::string& out, double value, std::string_view format,
                             const CultureInfo& culture);
    static void AppendSingle(std::string& out, float value, std::string_view format,
                             const CultureInfo& culture);
    // A base-ten value: the digits of `coefficient` divided by 10^places, with no reduction; more
    // than 29 digits or places outside 0 to 28 throw std::invalid_argument. The general form
    // without a precision writes every stored place ("1.50" stays "1.50"); "R", "D" and "X" are
    // format errors, as they are for the runtime's decimal.
    static void AppendDecimal(std::string& out, std::string_view coefficient, int places,
                              bool negative, std::string_view format, const CultureInfo& culture);
};

template <FormattableNumber T>
void AppendNumber(std::string& out, T value, std::string_view format = {},
                  const CultureInfo& culture = CultureInfo::CurrentCulture()) {
    if constexpr (std::same_as<T, float>)
        NumberFormatter::AppendSingle(out, value, format, culture);
    else if constexpr (std::same_as<T, double>)
        NumberFormatter::AppendDouble(out, value, format, culture);
    else if constexpr (std::is_signed_v<T>)
        NumberFormatter::AppendSigned(out, value, sizeof(T), format, culture);
    else
        NumberFormatter::AppendUnsigned(out, value, sizeof(T), format, culture);
}

template <FormattableNumber T>
std::string ToString(T value, std::string_view format = {},
                     const CultureInfo& culture = CultureInfo::CurrentCulture()) {
    std::string text;
    AppendNumber(text, value, format, culture);
    return text;
}

}  // namespace Quillmere
