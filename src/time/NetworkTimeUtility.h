#pragma once
// The SNTP client the network clock uses: a host lookup, and one request/reply exchange with one
// server address. Both block only the thread they run on; the clock calls them from its worker.

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "src/time/SntpEndPoint.h"

namespace Quillmere {

class NetworkTimeUtility {
public:
    NetworkTimeUtility() = delete;

    // Tick count of 1900-01-01 00:00:00 UTC, where NTP seconds start.
    static constexpr std::int64_t kNtpEpochTicks = 599'266'080'000'000'000;

    // The IPv4 addresses of the name, in the resolver's order. A name that does not resolve
    // leaves an error in the future; one without IPv4 addresses yields an empty list.
    static std::future<std::vector<SntpAddress>> GetHostIPs(const std::string& ntpServer);

    // Asks the server for its transmit time and returns it in UTC ticks, advanced by half the
    // round trip. `timeout` (seconds) bounds the wait for the reply. A null end point, or a
    // time-out shorter than a millisecond, is an std::invalid_argument; socket errors and a
    // reply that does not come in time are std::system_error.
    static std::optional<std::int64_t> GetNetworkTime(const SntpEndPoint* ipEndPoint,
                                                      float timeout);
};

}  // namespace Quillmere
