#include "src/analytics/OfferEventData.h"

#include <algorithm>
#include <limits>

namespace Quillmere {

namespace {

std::int32_t WholeMinutes(TimeSpan span) {
    // Integer division truncates toward zero exactly, where the double total may round.
    const std::int64_t minutes = span.Ticks() / TimeSpan::TicksPerMinute;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(minutes, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

OfferEventData::OfferEventData(std::string tier, std::int32_t tierStep, TimeSpan timeRemaining)
    : tier_(std::move(tier)), tierStep_(tierStep), minutesRemaining_(WholeMinutes(timeRemaining)) {}

}  // namespace Quillmere
