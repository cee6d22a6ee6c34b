/*
 * Exercises a single SNTP exchange over real loopback sockets, from the request bytes that arrive
 * to the ticks or the exception that comes back. The servers answer from a script in order and
 * record what they receive, so the tests can check the packets sent as well as their number. Half
 * the measured round trip is added to the server's time, so results are checked against bounds
 * that Ask() gets by timing the call from outside. Failures reach the caller as exceptions:
 * invalid_argument for bad arguments, system_error for a missing answer or a cancelled wait,
 * runtime_error for an unusable reply or an unknown name.
 */
#include "src/time/NetworkTimeUtility.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "tests/support/SntpTestServer.h"

namespace Quillmere {
namespace {

using namespace std::chrono_literals;
using test::SntpReply;
using test::SntpTestServer;

// The same instant twice, 2024-01-01 00:00:00: as seconds in an NTP timestamp and as ticks of 100
// ns, 10,000,000 to the second.
constexpr std::uint32_t kSeconds2024 = 3'913'056'000;
constexpr std::int64_t kTicks2024 = 638'396'640'000'000'000;
constexpr float kShortTimeout = 0.2f;

// The exchange's result and the most that half its round trip can have added, as seen from here.
struct Exchange {
    std::int64_t ticks;
    std::int64_t maxHalf;
};

Exchange Ask(const SntpEndPoint& endPoint) {
    const auto before = std::chrono::steady_clock::now();
    const std::optional<std::int64_t> ticks = NetworkTimeUtility::GetNetworkTime(&endPoint, 1.0f);
    const auto after = std::chrono::steady_clock::now();
    // An ASSERT cannot be used in a function that returns a value, so a missing result is recorded
    // as a failure and 0 ticks are returned in its place.
    EXPECT_TRUE(ticks.has_value());
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(after - before);
    // Nanoseconds / 100 gives ticks, and half of those is the most the call can have added, as the
    // measured time encloses the exchange. The extra tick covers what integer division cuts off:
    // 40 ms gives 400,000 ticks and a bound of 200,001.
    return {ticks.value_or(0), elapsed.count() / 100 / 2 + 1};
}

struct ReplyCase {
    const char* name;
    SntpReply reply;
    std::int64_t expected;  // the result without the half round trip
    // A lower bound for the added half: a reply held back 40 ms must add at least 20 ms, or
    // 200,000 ticks.
    std::int64_t minHalf;
};

TEST(NetworkTimeUtility, TurnsTheTransmitTimestampIntoTicksPlusHalfTheRoundTrip) {
    const ReplyCase cases[] = {
        {"whole second", SntpReply::Answer(kSeconds2024, 0), kTicks2024, 0},
        {"half a second", SntpReply::Answer(kSeconds2024, 0x80000000u), kTicks2024 + 5'000'000, 0},
        {"largest fraction", SntpReply::Answer(kSeconds2024, 0xFFFFFFFFu), kTicks2024 + 9'999'999,
         0},
        {"40 ms round trip", SntpReply::Answer(kSeconds2024, 0, 40ms), kTicks2024, 200'000},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SntpTestServer server({c.reply});
        const Exchange e = Ask(server.endPoint());
        EXPECT_GE(e.ticks - c.expected, c.minHalf);
        EXPECT_LE(e.ticks - c.expected, e.maxHalf);

        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        // Bytes 40 to 47 carry a nonce that changes with each request, so just the 40 bytes before
        // them can be compared with fixed values.
        std::vector<std::uint8_t> header(40, 0);
        header[0] = 0x1B;
        ASSERT_EQ(requests[0].bytes.size(), 48u);
        EXPECT_EQ(
            std::vector<std::uint8_t>(requests[0].bytes.begin(), requests[0].bytes.begin() + 40),
            header);
    }
}

// The transmit timestamp of a request, which its answer must carry back.
std::uint64_t Nonce(const test::ReceivedRequest& request) {
    std::uint64_t v = 0;
    // The first byte is the most significant, as in network order. at() throws if the request is
    // too short instead of reading past its end.
    for (std::size_t i = 40; i < 48; ++i)
        v = (v << 8) | request.bytes.at(i);
    return v;
}

TEST(NetworkTimeUtility, EveryRequestCarriesItsOwnNonceAndOnlyItsEchoIsAnAnswer) {
    SntpReply stale = SntpReply::Answer(kSeconds2024);
    stale.echoOriginate = false;
    // The script is used up in this order: the call before the loop takes the good answer, and the
    // two rounds of the loop take the stale and the short one. The reasons listed in the loop must
    // keep the same order.
    SntpTestServer server({SntpReply::Answer(kSeconds2024), stale, SntpReply::Short(47)});
    const SntpEndPoint end = server.endPoint();
    EXPECT_TRUE(NetworkTimeUtility::GetNetworkTime(&end, 1.0f).has_value());
    for (const char* why :
         {"originate timestamp does not echo the request", "shorter than 48 bytes"}) {
        try {
            NetworkTimeUtility::GetNetworkTime(&end, 1.0f);
            ADD_FAILURE() << "accepted a reply that is " << why;
        } catch (const std::runtime_error& e) {
            // A timeout would also land here, since system_error derives from runtime_error.
            // Comparing the whole text makes sure the reply was refused for the expected reason.
            EXPECT_EQ(std::string(e.what()), std::string("the reply is not a time: ") + why);
        }
    }
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(Nonce(requests[0]), 0u);
    EXPECT_NE(Nonce(requests[0]), Nonce(requests[1]));
    EXPECT_NE(Nonce(requests[1]), Nonce(requests[2]));
}

TEST(NetworkTimeUtility, ASetCancelFlagEndsTheWaitForASilentServer) {
    SntpTestServer silent({SntpReply::Silence()});
    const SntpEndPoint end = silent.endPoint();
    std::atomic<bool> cancel{false};
    std::thread canceller([&] {
        // Waiting for the request to arrive makes the flag change during the wait for the answer,
        // not before anything was sent.
        silent.WaitForRequests(1);
        cancel = true;
    });
    try {
        NetworkTimeUtility::GetNetworkTime(&end, 30.0f, &cancel);
        ADD_FAILURE() << "a silent server answered";
    } catch (const std::system_error& e) {
        // The error code tells a cancelled wait from a timeout, which is also a system_error.
        EXPECT_EQ(e.code(), std::errc::operation_canceled);
    }
    // The thread uses the local flag and server, so it must finish before they go out of scope.
    canceller.join();
}

// Binding to port 0 lets the system choose a free port, and getsockname() reads back which one.
// After the close nothing listens there, so a request to it finds no server.
std::uint16_t UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    ::close(fd);
    return ntohs(sa.sin_port);
}

TEST(NetworkTimeUtility, NoAnswerIsAnErrorForTheCaller) {
    SntpTestServer silent({SntpReply::Silence()});
    const SntpEndPoint silentEnd = silent.endPoint();
    EXPECT_THROW(NetworkTimeUtility::GetNetworkTime(&silentEnd, kShortTimeout), std::system_error);
    // One call sends one request. Trying again is left to the caller.
    EXPECT_EQ(silent.requestCount(), 1);

    const SntpEndPoint closed{{127, 0, 0, 1}, UnusedPort()};
    EXPECT_THROW(NetworkTimeUtility::GetNetworkTime(&closed, kShortTimeout), std::system_error);
}

TEST(NetworkTimeUtility, RejectsAMissingEndPointAndATimeOutThatWouldNeverEnd) {
    try {
        NetworkTimeUtility::GetNetworkTime(nullptr, 1.0f);
        ADD_FAILURE() << "no error for a missing end point";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ipEndPoint");
    }
    SntpTestServer server({SntpReply::Answer(kSeconds2024)});
    const SntpEndPoint end = server.endPoint();
    // 0.0004 s is above zero but shorter than a millisecond, and it is refused like zero and a
    // negative time. The count of 0 shows that the check comes before anything is sent.
    for (float timeout : {0.0f, 0.0004f, -1.0f}) {
        EXPECT_THROW(NetworkTimeUtility::GetNetworkTime(&end, timeout), std::invalid_argument)
            << timeout;
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(NetworkTimeUtility, LooksUpIPv4AddressesAndReportsNamesThatDoNotResolve) {
    auto numeric = NetworkTimeUtility::GetHostIPs("127.0.0.1");
    // A bounded wait comes before get(), which by itself would block for as long as the lookup
    // takes. The ready status also rules out a lookup deferred until get().
    ASSERT_EQ(numeric.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(numeric.get(), (std::vector<SntpAddress>{{127, 0, 0, 1}}));

    // The .invalid top-level domain is reserved and never resolves. A failed lookup makes the
    // future ready too, and its exception comes out of get().
    auto unknown = NetworkTimeUtility::GetHostIPs("nonexistent.invalid");
    ASSERT_EQ(unknown.wait_for(20s), std::future_status::ready);
    EXPECT_THROW(unknown.get(), std::runtime_error);
}

}  // namespace
}  // namespace Quillmere
