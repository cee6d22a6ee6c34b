#include "src/time/UnbiasedTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/SntpTestServer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Quillmere {
namespace {

using namespace std::chrono_literals;
using test::SntpReply;
using test::SntpTestServer;
using Status = UnbiasedTime::TimeStatus;

constexpr std::uint32_t kSeconds2024 = 3'913'056'000;
constexpr std::int64_t kTicks2024 = 638'396'640'000'000'000;
constexpr std::int64_t kSecond = 10'000'000;
constexpr std::int64_t kLongInterval = 1000 * kSecond;

struct Received {
    bool success;
    DateTime now;
};

// Every case starts from a clock that was never created, pointed at a server of its own. The
// server is declared before the runtime in each case: tearing the runtime down waits for a
// request still running, which may still be talking to it.
class UnbiasedTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnbiasedTime::ResetForTests();
        engine::Application::ResetForTests();
    }
    void TearDown() override {
        UnbiasedTime::ResetForTests();
        engine::Application::ResetForTests();
    }

    static void UseServer(const SntpTestServer& server, int maxRetry = 1,
                          std::int64_t intervalTicks = kLongInterval) {
        UnbiasedTime::SetDefaultSettings(
            {"127.0.0.1", server.port(), maxRetry, 0.2f, intervalTicks});
    }

    // Polls the running request until it has been applied, without moving the engine's clock.
    static bool WaitForOutcome(UnbiasedTime& clock, std::chrono::seconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (UnbiasedTime::Status() == Status::Updating) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            clock.GetTime();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    static std::vector<Received>& Record(UnbiasedTime& clock, std::vector<Received>& into) {
        clock.onTimeReceive += [&into](bool success, DateTime now) {
            into.push_back({success, now});
        };
        return into;
    }
};

TEST_F(UnbiasedTimeTest, InstanceIsCreatedOnceOnAnObjectThatSurvivesSceneLoads) {
    SntpTestServer server({SntpReply::Answer(kSeconds2024)});
    UseServer(server);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    EXPECT_EQ(UnbiasedTime::Status(), Status::Updating);
    EXPECT_EQ(&UnbiasedTime::Instance(), &clock);
    EXPECT_EQ(engine::FindObjectsOfType<UnbiasedTime>().size(), 1u);
    EXPECT_EQ(clock.gameObject().name(), "UnbiasedTimeManager");
    EXPECT_EQ(clock.gameObject().scene(), &rt.persistentScene());
    EXPECT_TRUE(server.WaitForRequests(1));
}

TEST_F(UnbiasedTimeTest, ReadsTheDeviceClockUntilATimeIsAdopted) {
    SntpTestServer server({SntpReply::Silence()});
    UseServer(server);
    engine::Runtime rt;
    const std::int64_t before = DateTime::UtcNow().Ticks();
    UnbiasedTime& clock = UnbiasedTime::Instance();
    rt.Steps(3);
    const std::int64_t after = DateTime::UtcNow().Ticks();
    EXPECT_EQ(clock.lastNetworkTicks(), 0);
    EXPECT_GE(clock.UtcNow().Ticks(), before);
    EXPECT_LE(clock.UtcNow().Ticks(), after);
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.Now(), clock.UtcNow().ToLocalTime());
}

TEST_F(UnbiasedTimeTest, AdoptsTheAnswerAtWholeSecondsOfRunTimeAndCountsOnFromThere) {
    SntpTestServer server({SntpReply::Answer(kSeconds2024)});
    UseServer(server);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    std::vector<Received> kept, removed;
    Record(clock, kept);
    const std::uint64_t gone =
        clock.onTimeReceive.AddListener([&removed](bool success, DateTime now) {
            removed.push_back({success, now});
        });
    clock.onTimeReceive.RemoveListener(gone);

    rt.Steps(654);
    ASSERT_NEAR(engine::Time::unscaledTime(), 10.9f, 1e-3f);
    ASSERT_TRUE(WaitForOutcome(clock));
    EXPECT_EQ(UnbiasedTime::Status(), Status::Success);
    EXPECT_TRUE(clock.ConfidenceIsHigh());
    EXPECT_EQ(clock.lastGameTicks(), 10 * kSecond);
    const std::int64_t network = clock.lastNetworkTicks();
    EXPECT_GE(network, kTicks2024);
    EXPECT_LT(network, kTicks2024 + kSecond) << "the server's time, not the device's";
    EXPECT_EQ(clock.UtcNow().Ticks(), network);
    EXPECT_EQ(clock.Now(), UnbiasedTime::GetLocalDateTime(network));
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].success);
    EXPECT_EQ(kept[0].now, clock.Now());
    EXPECT_TRUE(removed.empty());

    rt.Steps(78);
    ASSERT_NEAR(engine::Time::unscaledTime(), 12.2f, 1e-3f);
    EXPECT_EQ(clock.UtcNow().Ticks(), network + 2 * kSecond);
    EXPECT_EQ(clock.TimeTicks(), network + 2 * kSecond);
    EXPECT_EQ(clock.Now(), UnbiasedTime::GetLocalDateTime(network + 2 * kSecond));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(UnbiasedTimeTest, RefreshIntervalIsWholeSecondsOfTheTickInterval) {
    SntpTestServer server({SntpReply::Silence()});
    UseServer(server);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    clock.SetRefreshInterval(10);
    EXPECT_EQ(clock.intervalTicks, 100'000'000);
    EXPECT_EQ(clock.RefreshInterval(), 10);
    clock.intervalTicks = 109'999'999;
    EXPECT_EQ(clock.RefreshInterval(), 10);
}

TEST_F(UnbiasedTimeTest, NextRequestStartsInTheFirstFrameMoreThanTheIntervalAfterTheAdoption) {
    SntpTestServer server({SntpReply::Answer(kSeconds2024)});
    UseServer(server, 1, 2 * kSecond);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    rt.Steps(30);
    ASSERT_TRUE(WaitForOutcome(clock));
    ASSERT_EQ(UnbiasedTime::Status(), Status::Success);
    EXPECT_EQ(clock.lastGameTicks(), 0);

    rt.Steps(147);  // 2.95 s: two whole seconds since the adoption, not more
    EXPECT_EQ(UnbiasedTime::Status(), Status::Success);
    rt.Steps(6);  // 3.05 s
    EXPECT_EQ(UnbiasedTime::Status(), Status::Updating);
    EXPECT_TRUE(server.WaitForRequests(2));
    ASSERT_TRUE(WaitForOutcome(clock));
    EXPECT_EQ(clock.lastGameTicks(), 3 * kSecond);
}

TEST_F(UnbiasedTimeTest, RegainingFocusStartsARequestAndLosingItDoesNot) {
    SntpTestServer server({SntpReply::Answer(kSeconds2024)});
    UseServer(server);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    ASSERT_TRUE(WaitForOutcome(clock));
    ASSERT_EQ(UnbiasedTime::Status(), Status::Success);

    engine::Application::NotifyFocus(false);
    EXPECT_EQ(UnbiasedTime::Status(), Status::Success);
    engine::Application::NotifyFocus(true);
    EXPECT_EQ(UnbiasedTime::Status(), Status::Updating);
    EXPECT_TRUE(server.WaitForRequests(2));
    ASSERT_TRUE(WaitForOutcome(clock));
    EXPECT_EQ(UnbiasedTime::Status(), Status::Success);
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(UnbiasedTimeTest, FirstRequestWithoutAnswerAdoptsTheDeviceClockWithLowConfidence) {
    SntpTestServer server({SntpReply::Silence()});
    UseServer(server, 2);
    engine::Runtime rt;
    const std::int64_t before = DateTime::UtcNow().Ticks();
    UnbiasedTime& clock = UnbiasedTime::Instance();
    std::vector<Received> received;
    Record(clock, received);
    ASSERT_TRUE(WaitForOutcome(clock));
    const std::int64_t after = DateTime::UtcNow().Ticks();

    EXPECT_EQ(UnbiasedTime::Status(), Status::Failed);
    EXPECT_FALSE(clock.ConfidenceIsHigh());
    EXPECT_GE(clock.lastNetworkTicks(), before);
    EXPECT_LE(clock.lastNetworkTicks(), after);
    EXPECT_EQ(clock.UtcNow().Ticks(), clock.lastNetworkTicks());
    EXPECT_EQ(server.requestCount(), 2);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].success);
    EXPECT_EQ(received[0].now, clock.Now());

    rt.Step();
    EXPECT_EQ(UnbiasedTime::Status(), Status::Failed) << "the next request waits for the interval";
}

TEST_F(UnbiasedTimeTest, LaterFailureKeepsCountingFromTheEarlierTimeAndRetriesNextFrame) {
    SntpTestServer server({SntpReply::Answer(kSeconds2024), SntpReply::Silence()});
    UseServer(server, 2, kSecond);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    ASSERT_TRUE(WaitForOutcome(clock));
    ASSERT_EQ(UnbiasedTime::Status(), Status::Success);
    const std::int64_t network = clock.lastNetworkTicks();
    std::vector<Received> received;
    Record(clock, received);

    rt.Steps(150);  // 2.5 s: past the one-second interval, so a request is running
    ASSERT_EQ(UnbiasedTime::Status(), Status::Updating);
    ASSERT_TRUE(WaitForOutcome(clock));
    EXPECT_EQ(UnbiasedTime::Status(), Status::Failed);
    EXPECT_FALSE(clock.ConfidenceIsHigh());
    EXPECT_EQ(clock.lastNetworkTicks(), network);
    EXPECT_EQ(clock.lastGameTicks(), 0);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(server.requestCount(), 3);

    rt.Step();
    EXPECT_EQ(UnbiasedTime::Status(), Status::Updating);
    EXPECT_EQ(clock.UtcNow().Ticks(), network + 2 * kSecond);
    EXPECT_TRUE(server.WaitForRequests(4));
}

TEST_F(UnbiasedTimeTest, HostThatDoesNotResolveEndsFailedAndTheClockRunsOn) {
    UnbiasedTime::SetDefaultSettings(
        {"nonexistent.invalid", UnbiasedTime::NTP_PORT, 3, 0.2f, kLongInterval});
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    ASSERT_TRUE(WaitForOutcome(clock, 30s));
    EXPECT_EQ(UnbiasedTime::Status(), Status::Failed);
    EXPECT_FALSE(clock.ConfidenceIsHigh());
    EXPECT_NE(clock.lastNetworkTicks(), 0) << "the device clock is adopted";
    const std::int64_t adopted = clock.UtcNow().Ticks();
    rt.Steps(61);
    EXPECT_EQ(clock.UtcNow().Ticks(), adopted + kSecond);
}

struct AttemptCase {
    const char* name;
    std::vector<SntpReply> script;
    std::vector<SntpAddress> addresses;
    int maxRetry;
    std::int64_t lastNetworkTicks;
    Status status;
    enum { None, Server, Device } ticks;
    std::vector<SntpAddress> attempts;  // where the requests went, in order
};

TEST(UnbiasedTimeRequest, AttemptsGoRoundTheAddressesUntilOneAnswers) {
    const SntpAddress a{127, 0, 0, 1}, b{127, 0, 0, 2};
    const SntpReply answer = SntpReply::Answer(kSeconds2024), lost = SntpReply::Silence();
    const AttemptCase cases[] = {
        {"answer at the third attempt",
         {lost, lost, answer},
         {a, b},
         3,
         0,
         Status::Success,
         AttemptCase::Server,
         {a, b, a}},
        {"first answer ends the request",
         {answer},
         {a, b},
         3,
         0,
         Status::Success,
         AttemptCase::Server,
         {a}},
        {"all lost, a time known before",
         {lost},
         {a, b},
         3,
         kTicks2024,
         Status::Failed,
         AttemptCase::None,
         {a, b, a}},
        {"all lost, no time before",
         {lost},
         {a},
         2,
         0,
         Status::Failed,
         AttemptCase::Device,
         {a, a}},
        {"no attempts", {answer}, {a, b}, 0, 0, Status::Failed, AttemptCase::Device, {}},
        {"negative attempts", {answer}, {a}, -1, kTicks2024, Status::Failed, AttemptCase::None, {}},
        {"no addresses", {answer}, {}, 3, 0, Status::Failed, AttemptCase::Device, {}},
    };
    for (const AttemptCase& c : cases) {
        SCOPED_TRACE(c.name);
        SntpTestServer server(c.script, {a, b});
        const UnbiasedTime::TimeRequest request{"unused", server.port(), c.maxRetry, 0.2f,
                                                c.lastNetworkTicks};
        const std::int64_t before = DateTime::UtcNow().Ticks();
        const UnbiasedTime::TimeData data = UnbiasedTime::GetTimeFromNTP(request, c.addresses);
        const std::int64_t after = DateTime::UtcNow().Ticks();

        EXPECT_EQ(data.TimeStatus, c.status);
        EXPECT_EQ(data.ConfidenceIsHigh, c.status == Status::Success);
        switch (c.ticks) {
            case AttemptCase::None:
                EXPECT_FALSE(data.NetworkTicks.has_value());
                break;
            case AttemptCase::Server:
                ASSERT_TRUE(data.NetworkTicks.has_value());
                EXPECT_GE(*data.NetworkTicks, kTicks2024);
                EXPECT_LT(*data.NetworkTicks, kTicks2024 + kSecond);
                break;
            case AttemptCase::Device:
                ASSERT_TRUE(data.NetworkTicks.has_value());
                EXPECT_GE(*data.NetworkTicks, before);
                EXPECT_LE(*data.NetworkTicks, after);
                break;
        }
        std::vector<SntpAddress> attempts;
        for (const auto& r : server.requests())
            attempts.push_back(r.to);
        EXPECT_EQ(attempts, c.attempts);
    }
}

TEST(UnbiasedTimeRequest, LooksTheServerUpByName) {
    SntpTestServer server({SntpReply::Answer(kSeconds2024)});
    const UnbiasedTime::TimeData data =
        UnbiasedTime::GetTimeFromNTP({"127.0.0.1", server.port(), 3, 0.2f, 0});
    EXPECT_EQ(data.TimeStatus, Status::Success);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(UnbiasedTimeEvent, KeepsEveryHandlerAddedOrRemovedFromManyThreads) {
    UnbiasedTime::ResetForTests();
    SntpTestServer server({SntpReply::Silence()});
    UnbiasedTime::SetDefaultSettings({"127.0.0.1", server.port(), 1, 0.2f, kLongInterval});
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<std::uint64_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&clock, &mine = ids[static_cast<std::size_t>(t)]] {
            for (int i = 0; i < kEach; ++i)
                mine.push_back(clock.onTimeReceive.AddListener([](bool, DateTime) {}));
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(clock.onTimeReceive.GetListenerCount(), kThreads * kEach);

    threads.clear();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&clock, &mine = ids[static_cast<std::size_t>(t)]] {
            for (std::size_t i = 0; i < mine.size(); i += 2)
                clock.onTimeReceive.RemoveListener(mine[i]);
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(clock.onTimeReceive.GetListenerCount(), kThreads * kEach / 2);
    UnbiasedTime::ResetForTests();
}

}  // namespace
}  // namespace Quillmere
