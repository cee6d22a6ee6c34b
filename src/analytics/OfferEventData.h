#pragma once
// An offer as reported to analytics: its tier, the step within the tier and the whole minutes
// left before it ends.

#include <cstdint>
#include <string>

#include "src/util/TimeSpan.h"

namespace Quillmere {

class OfferEventData {
public:
    // Minutes are truncated toward zero; a span beyond the 32-bit range of minutes is clamped
    // to it.
    OfferEventData(std::string tier, std::int32_t tierStep, TimeSpan timeRemaining);

    const std::string& tier() const { return tier_; }
    std::int32_t tierStep() const { return tierStep_; }
    std::int32_t minutesRemaining() const { return minutesRemaining_; }

private:
    std::string tier_;
    std::int32_t tierStep_;
    std::int32_t minutesRemaining_;
};

}  // namespace Quillmere
