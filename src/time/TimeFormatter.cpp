/*
 * Picks one of three format strings by the size of a duration and passes the same six values to
 * whichever is chosen.
 */
#include "src/time/TimeFormatter.h"

#include <cstdlib>

#include "src/util/Format.h"

namespace Quillmere {

std::string TimeFormatter::Format(TimeSpan timeSpan) const {
    const std::string* format = &formatSeconds;
    // The components are signed, so abs lets minus three hours use formatHours as well.
    if (std::abs(timeSpan.Days()) > 0) {
        format = &formatDays;
    } else if (std::abs(timeSpan.Hours()) > 0) {
        format = &formatHours;
    }
    return Quillmere::Format(std::string_view(*format), timeSpan.Days(), timeSpan.Hours(),
                             timeSpan.TotalHours(), timeSpan.Minutes(), timeSpan.TotalMinutes(),
                             timeSpan.Seconds());
}

}  // namespace Quillmere
