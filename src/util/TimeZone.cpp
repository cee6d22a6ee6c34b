#include "src/util/TimeZone.h"

#include <ctime>
#include <optional>

namespace Quillmere {

namespace {

constexpr std::int64_t UnixEpochSeconds = 62'135'596'800;  // 0001-01-01 to 1970-01-01
constexpr std::int64_t SecondsPerDay = 86'400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Seconds east of UTC at an instant given in seconds since 0001-01-01, rounded half away from
// zero to whole minutes. Historic local mean time carries seconds (Berlin's was +0:53:28), but
// the text forms write offsets in minutes; with one rounded offset for conversion and text alike,
// a local time written and read back is the same instant.
std::int64_t OffsetAt(std::int64_t seconds) {
    const std::time_t unixSeconds = std::time_t(seconds - UnixEpochSeconds);
    std::tm local{};
    if (localtime_r(&unixSeconds, &local) == nullptr) return 0;
    const std::int64_t offset = local.tm_gmtoff;
    const std::int64_t minutes = (offset < 0 ? offset - 30 : offset + 30) / 60;
    return minutes * 60;
}

// The UTC instants (in seconds) whose local wall time is `localSeconds`: none in a skipped
// interval, two in a repeated one. Zones change their offset at most once in any two days, so
// the offsets a day either side bracket every candidate.
struct Candidates {
    std::optional<std::int64_t> earlier;
    std::optional<std::int64_t> later;
    std::int64_t offsetAfter;
};

Candidates Resolve(std::int64_t localSeconds) {
    const std::int64_t before = OffsetAt(localSeconds - SecondsPerDay);
    const std::int64_t after = OffsetAt(localSeconds + SecondsPerDay);
    Candidates result{std::nullopt, std::nullopt, after};
    const std::int64_t u1 = localSeconds - before;
    const std::int64_t u2 = localSeconds - after;
    const bool valid1 = OffsetAt(u1) == before;
    const bool valid2 = before != after && OffsetAt(u2) == after;
    if (valid1 && valid2) {
        result.earlier = u1 < u2 ? u1 : u2;
        result.later = u1 < u2 ? u2 : u1;
    } else if (valid1 || valid2) {
        result.later = valid1 ? u1 : u2;
    }
    return result;
}

}  // namespace

TimeSpan TimeZone::LocalOffsetAtUtc(std::int64_t utcTicks) {
    return TimeSpan(OffsetAt(FloorDiv(utcTicks, TimeSpan::TicksPerSecond)) *
                    TimeSpan::TicksPerSecond);
}

std::int64_t TimeZone::LocalToUtc(std::int64_t localTicks, bool firstOccurrence) {
    const std::int64_t localSeconds = FloorDiv(localTicks, TimeSpan::TicksPerSecond);
    const Candidates c = Resolve(localSeconds);
    std::int64_t utcSeconds = localSeconds - c.offsetAfter;
    if (c.earlier && firstOccurrence) {
        utcSeconds = *c.earlier;
    } else if (c.later) {
        utcSeconds = *c.later;
    }
    return localTicks - (localSeconds - utcSeconds) * TimeSpan::TicksPerSecond;
}

bool TimeZone::IsFirstOfRepeatedLocalTime(std::int64_t utcTicks) {
    const std::int64_t utcSeconds = FloorDiv(utcTicks, TimeSpan::TicksPerSecond);
    const Candidates c = Resolve(utcSeconds + OffsetAt(utcSeconds));
    return c.earlier && *c.earlier == utcSeconds;
}

}  // namespace Quillmere
