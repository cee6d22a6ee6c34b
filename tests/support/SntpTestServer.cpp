#include "tests/support/SntpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace Quillmere::test {
namespace {

// Once this has passed the thread leaves its loop; the sockets stay bound until destruction, but
// requests are no longer read or answered.
constexpr auto kLifetime = std::chrono::minutes(1);

sockaddr_in ToSockaddr(const SntpAddress& address, std::uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    // The address bytes already stand in network order and are copied as they are; only the port
    // needs swapping.
    std::memcpy(&sa.sin_addr.s_addr, address.data(), address.size());
    return sa;
}

// Shifts give the same bytes on any host: 3913056000 is 0xE93C7F00 and goes out as E9 3C 7F 00.
void PutBigEndian32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

}  // namespace

SntpTestServer::SntpTestServer(std::vector<SntpReply> script, std::vector<SntpAddress> addresses)
    : addresses_(std::move(addresses)), script_(std::move(script)) {
    // The first bind picks the port; the other addresses take the same one, which is almost
    // always free as well. Try again from scratch if it was not.
    for (int attempt = 0; attempt < 10 && sockets_.size() < addresses_.size(); ++attempt) {
        for (int fd : sockets_)
            ::close(fd);
        sockets_.clear();
        // Port 0 makes the system choose a free port for the first bind of each attempt.
        port_ = 0;
        for (const SntpAddress& address : addresses_) {
            const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            if (fd < 0) throw std::system_error(errno, std::generic_category(), "socket");
            const sockaddr_in sa = ToSockaddr(address, port_);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
                ::close(fd);
                // Leaves fewer sockets than addresses, which is what sends the outer loop round
                // again.
                break;
            }
            sockets_.push_back(fd);
            if (port_ == 0) {
                sockaddr_in bound{};
                socklen_t len = sizeof bound;
                ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
                // Read back after the first bind, so that the remaining addresses ask for this
                // same port.
                port_ = ntohs(bound.sin_port);
            }
        }
    }
    if (sockets_.size() < addresses_.size()) {
        // The destructor does not run when a constructor throws, so the sockets are closed here.
        for (int fd : sockets_)
            ::close(fd);
        throw std::runtime_error("test server could not bind its addresses");
    }
    thread_ = std::thread([this] { Serve(); });
}

SntpTestServer::~SntpTestServer() {
    // The order matters: the thread notices the flag after at most one poll timeout or the replies
    // in hand, and the sockets may be closed only once it has ended.
    stop_ = true;
    thread_.join();
    for (int fd : sockets_)
        ::close(fd);
}

void SntpTestServer::SetScript(std::vector<SntpReply> script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
    // Makes the next request the new script's entry 0. After three requests this is 3, so request
    // 3 gets index 3 - 3 = 0.
    scriptStart_ = static_cast<int>(received_.size());
}

std::vector<ReceivedRequest> SntpTestServer::requests() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int SntpTestServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(received_.size());
}

// Checks the count every 2 ms, taking the lock only inside requestCount(), so the serving thread
// can record meanwhile.
bool SntpTestServer::WaitForRequests(int count, std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (requestCount() < count) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The caller must hold the mutex. With scriptStart_ 3 and two entries, request 4 gets entry 1 and
// request 7, at offset 4, gets the last entry.
SntpReply SntpTestServer::ReplyFor(int index) const {
    if (script_.empty()) return SntpReply::Silence();
    const auto n = static_cast<std::size_t>(index - scriptStart_);
    return n < script_.size() ? script_[n] : script_.back();
}

void SntpTestServer::HoldReplies() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void SntpTestServer::ReleaseReplies() {
    std::lock_guard lock(mutex_);
    held_ = false;
}

int SntpTestServer::repliesSent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

void SntpTestServer::Send(const Pending& reply) {
    ::sendto(sockets_[reply.socket], reply.datagram.data(), reply.datagram.size(), 0,
             reinterpret_cast<const sockaddr*>(reply.to.data()),
             static_cast<socklen_t>(reply.to.size()));
    std::lock_guard lock(mutex_);
    ++sent_;
}

void SntpTestServer::Serve() {
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    std::vector<pollfd> fds;
    for (int fd : sockets_)
        fds.push_back({fd, POLLIN, 0});
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        std::vector<Pending> due;
        {
            std::lock_guard lock(mutex_);
            if (!held_) due.swap(pending_);
        }
        for (const Pending& p : due)
            Send(p);
        if (::poll(fds.data(), fds.size(), 10) <= 0) continue;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            std::uint8_t buffer[512];
            sockaddr_in from{};
            socklen_t fromLen = sizeof from;
            const ssize_t n = ::recvfrom(fds[i].fd, buffer, sizeof buffer, 0,
                                         reinterpret_cast<sockaddr*>(&from), &fromLen);
            if (n < 0) continue;
            SntpReply reply;
            {
                std::lock_guard lock(mutex_);
                reply = ReplyFor(static_cast<int>(received_.size()));
                received_.push_back({std::vector<std::uint8_t>(buffer, buffer + n), addresses_[i]});
            }
            if (reply.kind == SntpReply::Kind::Silence) continue;
            std::uint8_t answer[48] = {};
            answer[0] = reply.header;
            answer[1] = reply.stratum;
            // The request's transmit timestamp comes back as the originate timestamp.
            if (reply.echoOriginate && n >= 48) std::memcpy(answer + 24, buffer + 40, 8);
            PutBigEndian32(answer + 40, reply.seconds);
            PutBigEndian32(answer + 44, reply.fraction);
            if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
            const std::size_t length = std::min(reply.length, sizeof answer);
            const auto* fromBytes = reinterpret_cast<const std::uint8_t*>(&from);
            Pending p{i, std::vector<std::uint8_t>(answer, answer + length),
                      std::vector<std::uint8_t>(fromBytes, fromBytes + fromLen)};
            bool hold;
            {
                std::lock_guard lock(mutex_);
                hold = held_;
                if (hold) pending_.push_back(p);
            }
            if (!hold) Send(p);
        }
    }
}

}  // namespace Quillmere::test
