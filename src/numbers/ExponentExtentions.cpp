#include "src/numbers/ExponentExtentions.h"

#include <stdexcept>

#include "src/numbers/Exponent.h"

namespace Quillmere {

std::string ExponentExtentions::ToStringAllDigits(std::uint64_t current) {
    return std::to_string(current);
}

std::string ExponentExtentions::ToStringShortName(std::uint64_t current) {
    return GetExponent(current, true, true, 2);
}

std::string ExponentExtentions::ToStringLongName(std::uint64_t current) {
    return GetExponent(current, false, true, 2);
}

std::string ExponentExtentions::GetExponent(std::uint64_t current, bool abbriviate, bool noZeroLead,
                                            int floating) {
    if (floating < 0)
        throw std::out_of_range("ExponentExtentions::GetExponent: floating digit count " +
                                std::to_string(floating) + " is negative");
    std::string text = std::to_string(current);
    const int length = static_cast<int>(text.size());
    int start = length % 3;
    floating += start;
    if (start == 0 && noZeroLead) {
        floating += 3;
        start = 3;
    }
    if (length < floating) return text;
    // The digits after the leading group give the step. Deriving it from the kept digits, as
    // length - floating + 3, names the right step only for one to three places after the point
    // (four places showed 1234567 as "1.2345 K").
    const int exponent = length - start;
    text.resize(static_cast<std::size_t>(floating));
    text.insert(static_cast<std::size_t>(start), start == 0 ? "0." : ".");
    const Exponent::ExponentName& step = Exponent::GetExponent(exponent);
    text += ' ';
    text += abbriviate ? step.abbr : step.name;
    return text;
}

}  // namespace Quillmere
