#pragma once
// The decimal digits of a number as the formatters read them: the value is 0.d1d2d3... x 10^scale,
// written without trailing zeros (a zero has no digits and scale 0). The digits live in the
// buffer itself, so formatting a number needs no heap.

#include <cstdint>

namespace Quillmere {

class NumberBuffer {
public:
    // The exact value of a double has at most 767 significant decimal digits.
    static constexpr int kMaxDigits = 800;

    NumberBuffer() { digits[0] = '\0'; }
    NumberBuffer(const NumberBuffer&) = delete;
    NumberBuffer& operator=(const NumberBuffer&) = delete;

    void SetInteger(std::uint64_t magnitude, bool isNegative);
    // Every digit of the binary value, so that later rounding sees what the value really is
    // (1.005 is 1.00499999999999989..., and rounds down).
    void SetExact(double value);
    // The fewest digits that read back as the same value.
    void SetShortest(double value);
    void SetShortest(float value);

    // Keeps `position` digits, rounding half away from zero on the digit that follows, and drops
    // trailing zeros. A number that rounds to nothing becomes zero; an integer zero is never
    // negative, a floating-point one keeps its sign.
    void Round(int position);

    bool IsZero() const { return count == 0; }

    char digits[kMaxDigits + 1];  // ASCII digits, NUL after the last
    int count = 0;
    int scale = 0;
    bool negative = false;
    bool floatingPoint = false;
};

}  // namespace Quillmere
