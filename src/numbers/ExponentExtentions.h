#pragma once
// Unsigned 64-bit amounts as short texts on the thousands names: 1234567 reads "1.23 M" or
// "1.23 Million". The digits are cut, not rounded, so a shown amount is never more than the
// real one.

#include <cstdint>
#include <string>

namespace Quillmere {

class ExponentExtentions {
public:
    static std::string ToStringAllDigits(std::uint64_t current);
    static std::string ToStringShortName(std::uint64_t current);
    static std::string ToStringLongName(std::uint64_t current);

    // The leading digits of `current`: the ones before the point (1 to 3, or a "0." lead when
    // `noZeroLead` is false and the digit count is a multiple of 3) and `floating` digits after
    // it, then a space and the step's suffix or long name. Amounts with too few digits for that
    // come back as plain digits. A negative `floating` throws std::out_of_range.
    static std::string GetExponent(std::uint64_t current, bool abbriviate, bool noZeroLead,
                                   int floating);
};

}  // namespace Quillmere
