#include "src/time/NetworkTimeUtility.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <system_error>

#include "tests/support/SntpTestServer.h"

namespace Quillmere {
namespace {

using namespace std::chrono_literals;
using test::SntpReply;
using test::SntpTestServer;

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
    EXPECT_TRUE(ticks.has_value());
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(after - before);
    return {ticks.value_or(0), elapsed.count() / 100 / 2 + 1};
}

struct ReplyCase {
    const char* name;
    SntpReply reply;
    std::int64_t expected;  // the result without the half round trip
    std::int64_t minHalf;
};

TEST(NetworkTimeUtility, TurnsTheTransmitTimestampIntoTicksPlusHalfTheRoundTrip) {
    const ReplyCase cases[] = {
        {"whole second", SntpReply::Answer(kSeconds2024, 0), kTicks2024, 0},
        {"half a second", SntpReply::Answer(kSeconds2024, 0x80000000u), kTicks2024 + 5'000'000, 0},
        {"largest fraction", SntpReply::Answer(kSeconds2024, 0xFFFFFFFFu), kTicks2024 + 9'999'999,
         0},
        {"40 ms round trip", SntpReply::Answer(kSeconds2024, 0, 40ms), kTicks2024, 200'000},
        {"zero timestamp", SntpReply::Answer(0, 0), NetworkTimeUtility::kNtpEpochTicks, 0},
        {"reply of 10 bytes", SntpReply::Short(10, kSeconds2024, 0x80000000u),
         NetworkTimeUtility::kNtpEpochTicks, 0},
        {"reply without fraction", SntpReply::Short(44, kSeconds2024, 0x80000000u), kTicks2024, 0},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SntpTestServer server({c.reply});
        const Exchange e = Ask(server.endPoint());
        EXPECT_GE(e.ticks - c.expected, c.minHalf);
        EXPECT_LE(e.ticks - c.expected, e.maxHalf);

        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        std::vector<std::uint8_t> request(48, 0);
        request[0] = 0x1B;
        EXPECT_EQ(requests[0].bytes, request);
    }
}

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
    for (float timeout : {0.0f, 0.0004f, -1.0f}) {
        EXPECT_THROW(NetworkTimeUtility::GetNetworkTime(&end, timeout), std::invalid_argument)
            << timeout;
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(NetworkTimeUtility, LooksUpIPv4AddressesAndReportsNamesThatDoNotResolve) {
    auto numeric = NetworkTimeUtility::GetHostIPs("127.0.0.1");
    ASSERT_EQ(numeric.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(numeric.get(), (std::vector<SntpAddress>{{127, 0, 0, 1}}));

    auto unknown = NetworkTimeUtility::GetHostIPs("nonexistent.invalid");
    ASSERT_EQ(unknown.wait_for(20s), std::future_status::ready);
    EXPECT_THROW(unknown.get(), std::runtime_error);
}

}  // namespace
}  // namespace Quillmere
