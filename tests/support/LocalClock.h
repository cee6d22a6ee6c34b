#pragma once
// Points the unbiased clock at a time server on loopback for the life of a test, so that no test
// asks the network, and lets a test adopt a fixed network time so that the clock moves only with
// simulated frames.

#include <cstdint>

#include "tests/support/SntpTestServer.h"

namespace engine {
class Runtime;
}

namespace quill::test {

class LocalClock {
public:
    // 2024-01-01 00:00:00 UTC as an NTP timestamp.
    static constexpr std::uint32_t kSeconds = 3'913'056'000u;

    LocalClock();
    ~LocalClock();
    LocalClock(const LocalClock&) = delete;
    LocalClock& operator=(const LocalClock&) = delete;

    // Waits (bounded) for the clock's running request and applies it by giving the app focus.
    // The clock then reads 2024-01-01 00:00:00 UTC plus the whole simulated seconds since.
    void AdoptNetworkTime(engine::Runtime& rt);

    Quillmere::test::SntpTestServer& server() { return server_; }

private:
    Quillmere::test::SntpTestServer server_;
};

}  // namespace quill::test
