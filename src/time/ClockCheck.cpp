/*
 * Makes one network time request and turns its outcome into JSON text. RunClockCheck combines the
 * answer with the server, port and attempts it was given, and ToJsonLine writes the result by hand
 * in a fixed key order.
 */
#include "src/time/ClockCheck.h"

#include <cstdio>

#include "src/util/CultureInfo.h"
#include "src/util/DateTime.h"

namespace Quillmere {
namespace {

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char ch : text) {
        // Plain char may be signed; without the cast a UTF-8 byte such as 0xC3 would be negative
        // and be escaped as a control character.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

}  // namespace

ClockCheckResult RunClockCheck(const std::string& server, std::uint16_t port, int attempts,
                               float timeoutSeconds) {
    const UnbiasedTime::TimeRequest request{server, port, attempts, timeoutSeconds, 0};
    const UnbiasedTime::TimeData data = UnbiasedTime::GetTimeFromNTP(request);

    ClockCheckResult result;
    result.status = data.TimeStatus;
    result.confidenceHigh = data.ConfidenceIsHigh;
    // The choice depends on whether ticks are present, not on the status.
    const DateTime utc =
        data.NetworkTicks ? DateTime(*data.NetworkTicks, DateTimeKind::Utc) : DateTime::UtcNow();
    result.utc = utc.ToString("o", CultureInfo::InvariantCulture());
    result.server = server;
    result.port = port;
    result.attempts = attempts;
    return result;
}

std::string ToJsonLine(const ClockCheckResult& result) {
    // Every status other than Success is written as "Failed".
    const bool success = result.status == UnbiasedTime::TimeStatus::Success;
    std::string out = "{\"status\":";
    out += success ? "\"Success\"" : "\"Failed\"";
    out += ",\"confidenceHigh\":";
    out += result.confidenceHigh ? "true" : "false";
    out += ",\"utc\":";
    AppendJsonString(out, result.utc);
    out += ",\"server\":";
    AppendJsonString(out, result.server);
    out += ",\"port\":" + std::to_string(result.port);
    out += ",\"attempts\":" + std::to_string(result.attempts);
    out += '}';
    return out;
}

}  // namespace Quillmere
