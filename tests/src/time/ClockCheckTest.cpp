/*
 * Runs the whole clock check against a scripted SNTP server on loopback and examines both the
 * result record and the JSON line made from it. Unanswered requests are retried up to the attempt
 * limit, and when none is answered the device's own time is reported with a Failed status. The
 * last test fills a record by hand, so the escaping is checked without a network.
 */
#include "src/time/ClockCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/SntpTestServer.h"
#include "src/util/DateTime.h"

namespace Quillmere {
namespace {

using test::SntpReply;
using test::SntpTestServer;
using ::testing::StartsWith;

TEST(ClockCheck, ReportsTheServersTimeInRoundTripForm) {
    // The first request goes unanswered and the second is answered with half a second past the
    // whole. Two requests are counted although three were allowed, so the check stops at the first
    // answer.
    SntpTestServer server({SntpReply::Silence(), SntpReply::Answer(3'913'056'000, 0x80000000u)});
    const ClockCheckResult r = RunClockCheck("127.0.0.1", server.port(), 3, 0.2f);
    EXPECT_EQ(r.status, UnbiasedTime::TimeStatus::Success);
    EXPECT_TRUE(r.confidenceHigh);
    // Just the start is compared, because half the round trip is added to the server's time and
    // changes the later digits. Seven decimals and the Z make up the 28 characters.
    EXPECT_THAT(r.utc, StartsWith("2024-01-01T00:00:00.5"));
    EXPECT_EQ(r.utc.size(), 28u);
    EXPECT_EQ(r.utc.back(), 'Z');
    EXPECT_EQ(server.requestCount(), 2);
    // The attempts field repeats the limit of 3 that was passed in, not the two requests used.
    EXPECT_EQ(ToJsonLine(r), "{\"status\":\"Success\",\"confidenceHigh\":true,\"utc\":\"" + r.utc +
                                 "\",\"server\":\"127.0.0.1\",\"port\":" +
                                 std::to_string(server.port()) + ",\"attempts\":3}");
}

TEST(ClockCheck, WithoutAnAnswerReportsTheDeviceTimeAsFailed) {
    SntpTestServer server({SntpReply::Silence()});
    // The device time cannot be known exactly, so readings before and after the call bracket it.
    const DateTime before = DateTime::UtcNow();
    const ClockCheckResult r = RunClockCheck("127.0.0.1", server.port(), 2, 0.2f);
    const DateTime after = DateTime::UtcNow();
    EXPECT_EQ(r.status, UnbiasedTime::TimeStatus::Failed);
    EXPECT_FALSE(r.confidenceHigh);
    EXPECT_EQ(server.requestCount(), 2);
    const std::optional<DateTime> utc = DateTime::ParseIso8601(r.utc);
    ASSERT_TRUE(utc.has_value()) << r.utc;
    EXPECT_GE(*utc, before);
    EXPECT_LE(*utc, after);
    EXPECT_THAT(ToJsonLine(r), StartsWith("{\"status\":\"Failed\",\"confidenceHigh\":false,"));
}

TEST(ClockCheck, JsonLineEscapesTheServerName) {
    ClockCheckResult r;
    r.status = UnbiasedTime::TimeStatus::Failed;
    r.utc = "2024-01-01T00:00:00.0000000Z";
    r.server = "a\"b\\c\nd";
    r.port = 123;
    r.attempts = 1;
    EXPECT_EQ(ToJsonLine(r),
              "{\"status\":\"Failed\",\"confidenceHigh\":false,\"utc\":\"2024-01-01T00:00:00."
              "0000000Z\",\"server\":\"a\\\"b\\\\c\\u000ad\",\"port\":123,\"attempts\":1}");
}

}  // namespace
}  // namespace Quillmere
