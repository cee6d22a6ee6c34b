#pragma once
// Turns a duration into a short display text. The largest non-zero unit among days and hours
// picks the format; anything shorter uses formatSeconds. Each format is a composite format over
// {0} days, {1} hours, {2} total hours, {3} minutes, {4} total minutes, {5} seconds; components
// carry the sign of the duration, totals are doubles (so "{2:0}" rounds 5.5 hours up to 6).
// A malformed format throws FormatException, as any composite format does.

#include <string>

#include "src/util/TimeSpan.h"

namespace Quillmere {

struct TimeFormatter {
    std::string formatDays = "{0:0} days";
    std::string formatHours = "{2:0} hours";
    std::string formatSeconds = "{3:0}:{5:00}";

    std::string Format(TimeSpan timeSpan) const;
};

}  // namespace Quillmere
