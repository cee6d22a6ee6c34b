#pragma once
// One request of the network clock, run outside a game for the command-line clock check, and its
// outcome as one JSON line.

#include <cstdint>
#include <string>

#include "src/time/UnbiasedTime.h"

namespace Quillmere {

struct ClockCheckResult {
    UnbiasedTime::TimeStatus status = UnbiasedTime::TimeStatus::Failed;
    bool confidenceHigh = false;
    std::string utc;  // the adopted time in the round-trip form, "2024-01-01T00:00:00.0000000Z"
    std::string server;
    std::uint16_t port = 0;
    int attempts = 0;
};

// Runs the clock's own request against the server, as a clock that never had a network time:
// when no server answers, the device's time is what it would adopt.
ClockCheckResult RunClockCheck(const std::string& server, std::uint16_t port, int attempts,
                               float timeoutSeconds);

// {"status":"Success","confidenceHigh":true,"utc":"...","server":"...","port":123,"attempts":3}
// without a line break.
std::string ToJsonLine(const ClockCheckResult& result);

}  // namespace Quillmere
