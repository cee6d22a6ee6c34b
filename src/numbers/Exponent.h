#pragma once
// The names of the powers of a thousand, from Thousand (10^3) to Duocentillion (10^309), and the
// short texts built on them: a mantissa and a decimal exponent become "1.23 M", "15 K" or, past
// the named steps, the letter notation "a".."z", "aa".."zz" (10^15 is "a", 10^93 is "aa").

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/numbers/Decimal.h"
#include "src/util/CultureInfo.h"

namespace Quillmere {

class Exponent {
public:
    struct ExponentName {
        int digits = 0;  // the power of ten
        std::string_view abbr;
        std::string_view name;

        friend bool operator==(const ExponentName&, const ExponentName&) = default;
    };

    // Entry k names 10^(3k); entry 0 has neither suffix nor name.
    static const std::array<ExponentName, 104> Exponents;
    static const ExponentName Infinity;
    static constexpr int ExponentMax = 309;

    // Entry 0 below 1, the entry of exponent / 3 below 309, Infinity from there on.
    static const ExponentName& GetExponent(int exponent);

    // "a".."z" for 0 to 25, then "aa".."zz" up to 701. Any other index throws std::out_of_range.
    static std::string GetEasyExponent(int i);
    static char GetBase26Letter(int i);

    // The digit count as the single-precision logarithm gives it; so large values near a power
    // of ten count one digit more (999,999,999 counts 10). Values below 1 count 0.
    static int GetDigitCount(std::int64_t value);

    // The mantissa scaled into its step of a thousand, cut (not rounded) to three places and to
    // five characters, then `format` filled with that text and the step's suffix; below 10^3 the
    // bare text. Without a culture the invariant one is used.
    static std::string To_aa_Notation(double value, int exponential, std::string_view format);
    static std::string To_aa_Notation(double value, int exponential, std::string_view format,
                                      const CultureInfo& formatProvider);
    static std::string To_aa_Notation(const Decimal& value, int exponential,
                                      std::string_view format);
    static std::string To_aa_Notation(const Decimal& value, int exponential,
                                      std::string_view format, const CultureInfo& formatProvider);

    // "0" for zero; grouped digits ("1,234,567") below `simpleBelowXdigits` digits; otherwise the
    // short form of the leading digits with the default format, as " 1.235 M".
    static std::string GetExponentShort(std::int32_t aValue, int simpleBelowXdigits);
    static std::string GetExponentShort(std::int64_t aValue, int simpleBelowXdigits);

    static constexpr std::string_view kShortFormat = "{0,6:#.#} {1}";
    // `value` x 10^`exponent` with up to three places ("#.###") and the step's suffix, filled into
    // `format`. Below 10^3 there is no step and the bare number text is returned, as in the
    // letter notation.
    static std::string GetExponentShort(float value, int exponent,
                                        std::string_view format = kShortFormat);
    static std::string GetExponentShort(float value, int exponent, std::string_view format,
                                        const CultureInfo& formatProvider);

private:
    // "K", "M", "B", "T" for steps 1 to 4, the letter names from step 5 on.
    static std::string StepSuffix(int step);
};

}  // namespace Quillmere
