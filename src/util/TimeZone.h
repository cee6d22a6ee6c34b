#pragma once
// The device's time zone as the C library knows it (TZ, else /etc/localtime). Instants and wall
// times are ticks since 0001-01-01; offsets are what the zone rules say, rounded to whole minutes
// (historic local mean time has seconds, which no offset text can carry).
// Code that changes TZ calls tzset() afterwards, as with the C library itself.

#include <cstdint>

#include "src/util/TimeSpan.h"

namespace Quillmere {

class TimeZone {
public:
    // The offset of local time from UTC at a UTC instant.
    static TimeSpan LocalOffsetAtUtc(std::int64_t utcTicks);

    // The UTC instant of a local wall time. A wall time repeated when the clocks go back resolves
    // to its later occurrence unless `firstOccurrence`; a wall time skipped when they go forward
    // takes the offset in force after the change. The result may lie outside the tick range.
    static std::int64_t LocalToUtc(std::int64_t localTicks, bool firstOccurrence);

    // Whether the local wall time of a UTC instant occurs twice and this is its first occurrence.
    static bool IsFirstOfRepeatedLocalTime(std::int64_t utcTicks);
};

}  // namespace Quillmere
