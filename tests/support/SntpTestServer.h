#pragma once
// A time server on loopback for the clock's tests: it answers each request as its script says
// and records what arrived. It runs on its own thread and stops when destroyed (or after a minute,
// whichever comes first).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "src/time/SntpEndPoint.h"

namespace Quillmere::test {

struct SntpReply {
    enum class Kind { Answer, Silence, Short };
    Kind kind = Kind::Answer;
    std::uint32_t seconds = 0;   // transmit timestamp, seconds since 1900
    std::uint32_t fraction = 0;  // transmit timestamp, binary fraction
    std::chrono::milliseconds delay{0};
    std::size_t length = 48;  // bytes sent; a Short reply sends the start of a full answer

    static SntpReply Answer(std::uint32_t s, std::uint32_t f = 0,
                            std::chrono::milliseconds delay = {}) {
        return {Kind::Answer, s, f, delay, 48};
    }
    static SntpReply Silence() { return {Kind::Silence}; }
    static SntpReply Short(std::size_t length, std::uint32_t s = 0, std::uint32_t f = 0) {
        return {Kind::Short, s, f, {}, length};
    }
};

struct ReceivedRequest {
    std::vector<std::uint8_t> bytes;
    SntpAddress to{};  // the server address it was sent to
};

class SntpTestServer {
public:
    // Listens on every address given, all on one ephemeral port. Request n gets script[n]; once
    // the script runs out its last entry repeats (silence for an empty script).
    explicit SntpTestServer(std::vector<SntpReply> script,
                            std::vector<SntpAddress> addresses = {{127, 0, 0, 1}});
    ~SntpTestServer();
    SntpTestServer(const SntpTestServer&) = delete;
    SntpTestServer& operator=(const SntpTestServer&) = delete;

    std::uint16_t port() const { return port_; }
    SntpEndPoint endPoint(std::size_t address = 0) const { return {addresses_[address], port_}; }

    // Later requests follow this script, from its first entry.
    void SetScript(std::vector<SntpReply> script);

    std::vector<ReceivedRequest> requests() const;
    int requestCount() const;
    // Waits (bounded) until at least `count` requests have arrived; says whether they did.
    bool WaitForRequests(int count,
                         std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
    void Serve();
    SntpReply ReplyFor(int index) const;

    std::vector<SntpAddress> addresses_;
    std::vector<int> sockets_;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<SntpReply> script_;
    int scriptStart_ = 0;
    std::vector<ReceivedRequest> received_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace Quillmere::test
