/*
 * Builds the stored tick count from seconds or minutes and reads it back as seconds.
 */
#include "src/time/TimeSpanSerializable.h"

namespace Quillmere {

TimeSpanSerializable::TimeSpanSerializable(double seconds)
    : ticks(TimeSpan::FromSeconds(seconds).Ticks()) {}

// The argument's type selects the unit: 5 means five minutes, 5.0 five seconds.
TimeSpanSerializable::TimeSpanSerializable(int minutes)
    : ticks(static_cast<std::int64_t>(minutes) * TimeSpan::TicksPerMinute) {}

float TimeSpanSerializable::Seconds() const {
    return static_cast<float>(ticks) / TICKS_PER_SECOND;
}

}  // namespace Quillmere
