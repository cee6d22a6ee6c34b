#pragma once
// A time server on loopback for the clock's tests: it answers each request as its script says
// and records what arrived. A well-formed answer echoes the request's transmit timestamp as its
// originate timestamp, as a real server does; a script entry can spoil any field to make the
// datagrams a clock must refuse. Replies can be held back and let go later. The server runs on
// its own thread and stops when destroyed (or after a minute, whichever comes first).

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
    enum class Kind { Answer, Silence };
    Kind kind = Kind::Answer;
    std::uint32_t seconds = 0;   // transmit timestamp, seconds since 1900
    std::uint32_t fraction = 0;  // transmit timestamp, binary fraction
    std::chrono::milliseconds delay{0};
    std::size_t length = 48;     // bytes sent: fewer send the start of the answer
    std::uint8_t header = 0x1C;  // leap indicator 0, version 3, mode 4 (server)
    std::uint8_t stratum = 1;
    bool echoOriginate = true;  // false leaves the originate timestamp zero

    static SntpReply Answer(std::uint32_t s, std::uint32_t f = 0,
                            std::chrono::milliseconds delay = {}) {
        SntpReply r;
        r.seconds = s;
        r.fraction = f;
        r.delay = delay;
        return r;
    }
    static SntpReply Silence() {
        SntpReply r;
        r.kind = Kind::Silence;
        return r;
    }
    static SntpReply Short(std::size_t length, std::uint32_t s = 0, std::uint32_t f = 0) {
        SntpReply r = Answer(s, f);
        r.length = length;
        return r;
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
    // While held, answers wait; letting go sends every answer that waited, in order.
    void HoldReplies();
    void ReleaseReplies();
    int repliesSent() const;

    std::vector<ReceivedRequest> requests() const;
    int requestCount() const;
    // Waits (bounded) until at least `count` requests have arrived; says whether they did.
    bool WaitForRequests(int count,
                         std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
    struct Pending {
        std::size_t socket;
        std::vector<std::uint8_t> datagram;
        std::vector<std::uint8_t> to;  // the sender's socket address
    };

    void Serve();
    SntpReply ReplyFor(int index) const;
    void Send(const Pending& reply);

    std::vector<SntpAddress> addresses_;
    std::vector<int> sockets_;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<SntpReply> script_;
    int scriptStart_ = 0;
    std::vector<ReceivedRequest> received_;
    bool held_ = false;
    std::vector<Pending> pending_;
    int sent_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace Quillmere::test
