#pragma once
// A duration as settings assets and save data store it: a plain tick count (100 ns ticks).
// Converts to and from TimeSpan without loss.

#include <cstdint>

#include "src/util/TimeSpan.h"

namespace Quillmere {

struct TimeSpanSerializable {
    static constexpr float TICKS_PER_SECOND = 10000000.0f;

    std::int64_t ticks = 0;

    TimeSpanSerializable() = default;
    // Rounded to whole milliseconds, halves away from zero, so 1.0004 s and 1.0 s store the same
    // ticks. Throws std::overflow_error beyond the tick range, std::invalid_argument for NaN.
    explicit TimeSpanSerializable(double seconds);
    explicit TimeSpanSerializable(int minutes);
    TimeSpanSerializable(TimeSpan span) : ticks(span.Ticks()) {}

    TimeSpan Span() const { return TimeSpan(ticks); }
    void SetSpan(TimeSpan span) { ticks = span.Ticks(); }
    // In single precision, so long durations lose their sub-second part.
    float Seconds() const;

    operator TimeSpan() const { return Span(); }
};

}  // namespace Quillmere
