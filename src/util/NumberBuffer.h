#pragma once
// The decimal digits of a number as the formatters read them: the value is 0.d1d2d3... x 10^scale,
// written without trailing zeros (a zero has no digits and scale 0). The digits live in the
// buffer itself, so formatting a number needs no heap.

#include <cstdint>
#include <string_view>

namespace Quillmere {

class NumberBuffer {
public:
    // The exact value of a double has at most 767 significant decimal digits.
    static constexpr int kMaxDigits = 800;

    NumberBuffer() { digits[0] = '\0'; }
    NumberBuffer(const NumberBuffer&) = delete;
    NumberBuffer& operator=(const NumberBuffer&) = delete;

    void SetInteger(std::uint64_t magnitude, bool isNegative);
    // The value reduced to `significantDigits` digits, rounded half away from zero on its exact
    // binary value. Formats round a second time on this decimal form, so 1.005 reduced to 15
    // digits is 1.00500000000000 and "F2" then gives 1.01.
    void SetDouble(double value, int significantDigits);
    // A base-ten coefficient (ASCII digits, leading zeros allowed) divided by 10^places.
    void SetDecimal(std::string_view coefficient, int places, bool isNegative);

    // Keeps `position` digits, rounding half away from zero on the digit that follows, and drops
    // trailing zeros. A number that rounds to nothing becomes zero, and zero is never negative.
    void Round(int position);

    // The nearest double to the digits, for checking whether they read back as a value.
    double ToDouble() const;

    bool IsZero() const { return count == 0; }

    char digits[kMaxDigits + 1];  // ASCII digits, NUL after the last
    int count = 0;
    int scale = 0;
    bool negative = false;

private:
    void SetExact(double value);
};

}  // namespace Quillmere
