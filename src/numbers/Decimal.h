#pragma once
// An exact base-ten number the way the 128-bit decimal type of the platform's managed runtime
// holds it: an integer coefficient below 2^96 and a count of decimal places from 0 to 28. Scaling
// by powers of ten and cutting off places are exact, which is what the thousands notation needs:
// 1.2346 x 100 must read 123.46, not the 123.4599... a double gives.

#include <cstdint>
#include <string>
#include <string_view>

#include "src/util/CultureInfo.h"

namespace Quillmere {

class Decimal {
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;
    explicit Decimal(std::int64_t value);

    // An optional sign, digits and an optional "." with more digits, in the invariant culture;
    // white space around the number is allowed. Places beyond 28 are rounded off. Text that is
    // not such a number throws std::invalid_argument naming it; a number beyond the range throws
    // std::overflow_error.
    static Decimal Parse(std::string_view text);

    // The value times 10^power. Places beyond 28 are rounded half to even; a result beyond the
    // range throws std::overflow_error.
    Decimal ScaledByPowerOfTen(int power) const;
    // The value with the places beyond `decimals` dropped (toward zero).
    Decimal Truncated(int decimals) const;

    bool IsZero() const { return coefficient_ == 0; }
    bool IsNegative() const { return coefficient_ < 0; }
    int Scale() const { return scale_; }

    // Any standard or custom number format but "R", "D" and "X", on the exact digits: "F2" of
    // 1.005 is "1.01", "0.####" of 12.3400 is "12.34", and the general form without a precision
    // keeps every stored place. A format the value rejects throws FormatException.
    void AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const;
    std::string ToString(std::string_view format, const CultureInfo& culture) const;
    // Every stored place, in the invariant culture ("1.2300" stays "1.2300").
    std::string ToString() const;

private:
    __extension__ typedef __int128 Coefficient;

    Decimal(Coefficient coefficient, int scale) : coefficient_(coefficient), scale_(scale) {}

    Coefficient coefficient_ = 0;
    int scale_ = 0;
};

}  // namespace Quillmere
