/*
 * Resolves a time server's name and asks one of its addresses for the time over UDP. The lookup
 * runs on a thread of its own and hands its addresses back through a future. An exchange blocks
 * its caller: it sends a request carrying a fresh nonce, waits in short slices for a datagram, has
 * SntpPacket check it against that nonce, and adds half the measured round trip. Failures leave as
 * exceptions, so a returned optional holds a value.
 */
#include "src/time/NetworkTimeUtility.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Quillmere {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// How often a wait for the reply looks at its cancel flag.
constexpr std::chrono::milliseconds kCancelCheck(20);

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;

// Owns the descriptor and closes it on every way out, exceptions included. Copying is deleted
// because two owners would close the same descriptor twice.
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

// Must directly follow the failed call, since another library call may overwrite errno.
[[noreturn]] void ThrowErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Unpredictable, so that a datagram forged without seeing the request cannot pass as its answer;
// never zero, which a careless server would echo for any request.
std::uint64_t NewNonce() {
    std::random_device device;
    std::uint64_t nonce = 0;
    while (nonce == 0)
        nonce = (std::uint64_t{device()} << 32) | device();
    return nonce;
}

// Returns once a datagram (or an error the socket reports) is waiting to be read.
void WaitForReply(int fd, std::chrono::steady_clock::time_point deadline,
                  const std::atomic<bool>* cancel) {
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            throw std::system_error(std::make_error_code(std::errc::operation_canceled), "receive");
        }
        // Rounded up, so 0.4 ms left still waits 1 ms instead of counting as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            throw std::system_error(std::make_error_code(std::errc::timed_out), "receive");
        }
        pollfd p{fd, POLLIN, 0};
        // With a cancel flag and 1000 ms left this waits 20 ms, with 5 ms left it waits 5. Without
        // a flag nothing needs checking, so it waits the whole remainder.
        const auto slice = cancel ? std::min(left, kCancelCheck) : left;
        const int ready = ::poll(&p, 1, static_cast<int>(slice.count()));
        if (ready > 0) return;
        // An interrupted or empty wait goes round again; the deadline is absolute, so repeats do
        // not lengthen it.
        if (ready < 0 && errno != EINTR) ThrowErrno("poll");
    }
}

std::vector<SntpAddress> LookUp(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing an address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(name.c_str(), nullptr, &hints, &found);
    if (rc != 0) {
        // EAI_SYSTEM means the real cause is in errno; other codes have their own texts.
        const std::string reason = rc == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(rc);
        throw std::runtime_error("host lookup of '" + name + "' failed: " + reason);
    }
    std::vector<SntpAddress> addresses;
    for (const addrinfo* ai = found; ai; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET || !ai->ai_addr) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
        SntpAddress a;
        // The bytes are already in network order and are copied unswapped.
        std::memcpy(a.data(), &in->sin_addr.s_addr, a.size());
        addresses.push_back(a);
    }
    ::freeaddrinfo(found);
    return addresses;
}

}  // namespace

std::future<std::vector<SntpAddress>> NetworkTimeUtility::GetHostIPs(const std::string& ntpServer) {
    // The name is copied into the task because the caller's string may be gone before the thread
    // reads it. Destroying the returned future waits for the lookup to finish.
    return std::async(std::launch::async, [name = ntpServer] { return LookUp(name); });
}

std::optional<std::int64_t> NetworkTimeUtility::GetNetworkTime(const SntpEndPoint* ipEndPoint,
                                                               float timeout,
                                                               const std::atomic<bool>* cancel) {
    if (!ipEndPoint) throw std::invalid_argument("ipEndPoint");
    // A zero receive time-out would mean waiting forever, and the worker would never come back.
    const float milliseconds = timeout * 1000.0f;
    // Written as a negated range so that NaN is refused too; the upper bound keeps the conversion
    // to int defined.
    if (!(milliseconds >= 1.0f && milliseconds < static_cast<float>(INT_MAX))) {
        throw std::invalid_argument("timeout must be at least a millisecond");
    }
    const std::chrono::milliseconds timeoutMs(static_cast<int>(milliseconds));

    const std::uint64_t nonce = NewNonce();
    SntpPacket::Bytes packet = SntpPacket::Request(nonce);

    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) ThrowErrno("socket");
    // Built after the check, so it never holds a negative descriptor.
    const Socket socket(fd);

    // Connected, the socket takes datagrams from the server's address and port only.
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(ipEndPoint->port);
    std::memcpy(&to.sin_addr.s_addr, ipEndPoint->address.data(), ipEndPoint->address.size());
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)
        ThrowErrno("connect");

    if (::send(fd, packet.data(), packet.size(), 0) < 0) ThrowErrno("send");
    // The monotonic clock keeps a change of the device's date from distorting the round trip.
    const auto t1 = std::chrono::steady_clock::now();
    WaitForReply(fd, t1 + timeoutMs, cancel);
    // The request's buffer is reused; a longer datagram is cut to its 48 bytes.
    const ssize_t received = ::recv(fd, packet.data(), packet.size(), 0);
    if (received < 0) ThrowErrno("receive");
    const auto t2 = std::chrono::steady_clock::now();

    // The span covers just the bytes received, because after a short datagram the rest of the
    // buffer still holds the request.
    const SntpPacket::Decoded reply = SntpPacket::Decode(
        std::span<const std::uint8_t>(packet.data(), static_cast<std::size_t>(received)), nonce);
    if (reply.verdict != SntpPacket::Verdict::Answer) {
        throw std::runtime_error(std::string("the reply is not a time: ") +
                                 SntpPacket::Describe(reply.verdict));
    }
    const std::int64_t roundTrip = std::chrono::duration_cast<Ticks>(t2 - t1).count();
    // The reply is assumed to have taken half the trip: 40 ms is 400,000 ticks, so 200,000 are
    // added.
    return reply.transmitTicks + roundTrip / 2;
}

}  // namespace Quillmere
