#include "src/util/MathU.h"

#include <cmath>
#include <limits>

namespace Quillmere {

namespace {

constexpr double kTwoTo64 = 18446744073709551616.0;

}  // namespace

std::uint64_t MathU::ToULong(double d) {
    if (std::isnan(d) || d <= 0.0) return 0;
    const double rounded = std::nearbyint(d);  // the default rounding mode: halves to even
    if (rounded >= kTwoTo64) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(rounded);
}

std::uint64_t MathU::Lerp(std::uint64_t a, std::uint64_t b, double t) {
    if (t <= 0.0) return a;
    if (t >= 1.0) return b;
    const double value = static_cast<double>(b) * t + (1.0 - t) * static_cast<double>(a);
    // Rounding in double can land just on 2^64 between two values near the top.
    if (value >= kTwoTo64) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

double MathU::InverseLerp(std::uint64_t min, std::uint64_t max, std::uint64_t value) {
    if (value <= min) return 0.0;
    if (value >= max) return 1.0;
    return static_cast<double>(value - min) / static_cast<double>(max - min);
}

}  // namespace Quillmere
