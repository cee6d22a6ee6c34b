/*
 * Resolves a host name to IPv4 addresses on another thread, and asks one address for the time in a
 * single UDP exchange. GetHostIPs runs LookUp through std::async, so a lookup error surfaces when
 * the future is read. GetNetworkTime blocks its caller: it sends a request, receives the reply
 * into the same array, and adds half the measured round trip to the server's transmit time. The
 * calls share no state, and failures are reported by exceptions.
 */
#include "src/time/NetworkTimeUtility.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace Quillmere {
namespace {

constexpr std::size_t kPacketSize = 48;
// Leap indicator 0, version 3, mode 3 (client).
constexpr std::uint8_t kClientHeader = 0x1B;
// The transmit timestamp is two big-endian 32-bit numbers: whole seconds, then a fraction in units
// of 1/2^32 second.
constexpr std::size_t kTransmitSecondsOffset = 40;
constexpr std::size_t kTransmitFractionOffset = 44;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kFractionScale = 10'000'000;

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;

// Owns a descriptor and closes it on every way out, including throws. It closes without a check,
// so it must be built only from a valid descriptor, and copying is barred because that would close
// it twice.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() { ::close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Reads errno, so call it directly after the failing call, before anything else can change the
// value.
[[noreturn]] void ThrowErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::uint32_t ReadBigEndian32(const std::uint8_t* p) {
    // Each byte is widened to unsigned 32 bits first; as an int, a top byte of 0x80 or more would
    // not fit after the shift by 24.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::vector<SntpAddress> LookUp(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(name.c_str(), nullptr, &hints, &found);
    if (rc != 0) {
        // EAI_SYSTEM means that the real cause is in errno.
        const std::string reason = rc == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(rc);
        throw std::runtime_error("host lookup of '" + name + "' failed: " + reason);
    }
    std::vector<SntpAddress> addresses;
    for (const addrinfo* ai = found; ai; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET || !ai->ai_addr) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
        SntpAddress a;
        std::memcpy(a.data(), &in->sin_addr.s_addr, a.size());
        addresses.push_back(a);
    }
    ::freeaddrinfo(found);
    return addresses;
}

}  // namespace

std::future<std::vector<SntpAddress>> NetworkTimeUtility::GetHostIPs(const std::string& ntpServer) {
    // The name is copied because the caller's string may be gone before the thread reads it. A
    // future from std::async waits in its destructor, so dropping it still blocks until the lookup
    // ends.
    return std::async(std::launch::async, [name = ntpServer] { return LookUp(name); });
}

std::optional<std::int64_t> NetworkTimeUtility::GetNetworkTime(const SntpEndPoint* ipEndPoint,
                                                               float timeout) {
    if (!ipEndPoint) throw std::invalid_argument("ipEndPoint");
    // A zero receive time-out would mean waiting forever, and the worker would never come back.
    const float milliseconds = timeout * 1000.0f;
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too. The
    // upper bound keeps the cast to int in range.
    if (!(milliseconds >= 1.0f && milliseconds < static_cast<float>(INT_MAX))) {
        throw std::invalid_argument("timeout must be at least a millisecond");
    }
    const int timeoutMs = static_cast<int>(milliseconds);

    std::uint8_t packet[kPacketSize] = {};
    packet[0] = kClientHeader;

    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) ThrowErrno("socket");
    const Socket socket(fd);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(ipEndPoint->port);
    std::memcpy(&to.sin_addr.s_addr, ipEndPoint->address.data(), ipEndPoint->address.size());
    // On a UDP socket this sends nothing: it fixes the destination for send and limits recv to
    // datagrams from that address and port.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)
        ThrowErrno("connect");

    timeval tv{};
    // 1500 ms becomes 1 s and 500,000 µs.
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = static_cast<suseconds_t>(timeoutMs % 1000) * 1000;
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) ThrowErrno("setsockopt");

    if (::send(fd, packet, sizeof packet, 0) < 0) ThrowErrno("send");
    const auto t1 = std::chrono::steady_clock::now();
    // The count is not checked: bytes a short reply leaves out keep the request's zeros.
    if (::recv(fd, packet, sizeof packet, 0) < 0) {
        // An expired SO_RCVTIMEO shows up as one of these codes; callers get timed_out instead.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            throw std::system_error(std::make_error_code(std::errc::timed_out), "receive");
        }
        ThrowErrno("receive");
    }
    const auto t2 = std::chrono::steady_clock::now();

    const std::uint64_t seconds = ReadBigEndian32(packet + kTransmitSecondsOffset);
    const std::uint64_t fraction = ReadBigEndian32(packet + kTransmitFractionOffset);
    const std::int64_t roundTrip = std::chrono::duration_cast<Ticks>(t2 - t1).count();
    // Takes both directions as equally long: a 40 ms round trip is 400,000 ticks and adds 200,000.
    const std::int64_t half = roundTrip / 2;
    // Multiplying before the shift keeps the precision, and the product stays below 2^63. A
    // fraction of 0x80000000 gives 5,000,000 ticks, half a second.
    const auto fractionTicks = static_cast<std::int64_t>((fraction * kFractionScale) >> 32);
    return kNtpEpochTicks + static_cast<std::int64_t>(seconds) * kTicksPerSecond + fractionTicks +
           half;
}

}  // namespace Quillmere
