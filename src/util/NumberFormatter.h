#pragma once
// Numbers as text, the way .NET writes them: standard formats (D E F G N P R X, with an optional
// precision) and custom patterns (0 # . , % E0 'literal' \ and up to three ; sections).
//
// Floats and doubles differ in their general form: "G" and the empty format keep 7 significant
// digits for a float and 15 for a double (11.0000002f writes "11"); "R" writes the shortest text
// that reads back as the same value; custom patterns start from 7 or 15 significant digits too.
// E, F, N and P round the exact binary value half away from zero (1.005 is below 1.005, so "F2"
// gives "1.00"). Everything appends to a caller's string and uses only stack buffers.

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
