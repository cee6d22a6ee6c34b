#pragma once
// The SNTP client the network clock uses: a host lookup, and one request/reply exchange with one
// server address. Both block only the thread they run on; the clock calls them from its worker.

#include <atomic>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "src/time/SntpEndPoint.h"
#include "src/time/SntpPacket.h"

namespace Quillmere {

class NetworkTimeUtility {
public:
    NetworkTimeUtility() = delete;

    static constexpr std::int64_t kNtpEpochTicks = SntpPacket::kNtpEpochTicks;

    // The IPv4 addresses of the name, in the resolver's order. A name that does not resolve
    // leaves an error in the future; one without IPv4 addresses yields an empty list.
    static std::future<std::vector<SntpAddress>> GetHostIPs(const std::string& ntpServer);

    // Asks the server for its transmit time and returns it in UTC ticks, advanced by half the
    // round trip. `timeout` (seconds) bounds the wait for the reply. A null end point, or a
    // time-out shorter than a millisecond, is an std::invalid_argument; socket errors, a reply
    // that does not come in time and a wait given up because `cancel` was set (it is looked at
    // every few tens of milliseconds) are std::system_error; a datagram that is not a server's
    // answer to this request is an std::runtime_error that says what was wrong with it.
    static std::optional<std::int64_t> GetNetworkTime(const SntpEndPoint* ipEndPoint, float timeout,
                                                      const std::atomic<bool>* cancel = nullptr);
};

}  // namespace Quillmere
