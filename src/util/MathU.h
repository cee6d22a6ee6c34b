#pragma once
// Helpers for unsigned 64-bit quantities (large counters, currencies) that pass through doubles.

#include <cstdint>

namespace Quillmere {

class MathU {
public:
    // Rounded to the nearest integer, halves to even; the largest value for 2^64 or more, 0 for
    // negative values and not-a-number.
    static std::uint64_t ToULong(double d);
    // `a` for t <= 0, `b` for t >= 1, otherwise b * t + (1 - t) * a in double, truncated.
    static std::uint64_t Lerp(std::uint64_t a, std::uint64_t b, double t);
    // 0 at or below `min`, 1 at or above `max`, the linear share in between.
    static double InverseLerp(std::uint64_t min, std::uint64_t max, std::uint64_t value);
    // The same rounding and limits as ToULong.
    static std::uint64_t RoundToInt(double amount) { return ToULong(amount); }
};

}  // namespace Quillmere
