/*
 * Runs the network clock against a local SNTP server with scripted replies and checks which time
 * it adopts, when it asks again and what it does when no usable answer comes. Two clocks are in
 * play: requests and their timeouts pass in real time on a worker, while refresh intervals and the
 * counting since an adoption follow the engine's run time, which moves only when a test steps the
 * runtime. A finished request changes the status only once a frame or a poll applies it. The
 * default settings must be in place before the instance is first asked for, because creating it
 * sends the first request. The request tests call the attempt loop directly, without a clock
 * object.
 */
#include "src/time/UnbiasedTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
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

// Both constants name the same instant, once as the seconds the server sends and once in ticks, so
// they must be changed together.
constexpr std::uint32_t kSeconds2024 = 3'913'056'000;
constexpr std::int64_t kTicks2024 = 638'396'640'000'000'000;
// A tick is 100 ns, which makes 10,000,000 of them a second.
constexpr std::int64_t kSecond = 10'000'000;
// At 1000 s of run time, the periodic refresh stays out of reach of tests that step only a few
// seconds, so a second request there needs another cause.
constexpr std::int64_t kLongInterval = 1000 * kSecond;

struct Received {
    bool success;
    DateTime now;
};

// Waits (bounded) until the condition holds; says whether it did.
bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The deadline is looked at only after the condition has failed, so a condition that holds
        // on the last check still counts as met.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

bool NoRequestRunning() {
    return UnbiasedTime::RunningRequests() == 0;
}

// Every case starts from a clock that was never created, pointed at a server of its own, with no
// worker of an earlier case still running.
class UnbiasedTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnbiasedTime::ResetForTests();
        engine::Application::ResetForTests();
        // Teardown of a clock does not wait for its worker, so one may still be finishing here.
        // The tests compare RunningRequests() with exact numbers, which a leftover worker would
        // upset; a failed assertion here also keeps the test body from running.
        ASSERT_TRUE(WaitUntil(NoRequestRunning));
    }
    void TearDown() override {
        UnbiasedTime::ResetForTests();
        engine::Application::ResetForTests();
    }

    // Call this before the first Instance(), since creation sends a request with whatever defaults
    // are set then. maxRetry is the total number of attempts, not the extra ones: 2 leads to two
    // requests. The timeout is in real seconds for each attempt, the interval in ticks of run
    // time.
    static void UseServer(const SntpTestServer& server, int maxRetry = 1,
                          std::int64_t intervalTicks = kLongInterval, float timeout = 0.2f) {
        UnbiasedTime::SetDefaultSettings(
            {"127.0.0.1", server.port(), maxRetry, timeout, intervalTicks});
    }

    // Polls the running request until it has been applied, without moving the engine's clock.
    static bool WaitForOutcome(UnbiasedTime& clock, std::chrono::seconds limit = 10s) {
        // Returns true for a failed request as well as a successful one, so callers check the
        // status afterwards. As no frame runs, the run time at the adoption is the one the caller
        // had stepped to.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (UnbiasedTime::Status() == Status::Updating) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Polling is what applies a finished request here. Without this call the status would
            // stay Updating until the limit, because the loop runs no frame.
            clock.GetTime();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    static std::vector<Received>& Record(UnbiasedTime& clock, std::vector<Received>& into) {
        // The listener keeps a reference to the vector, so the vector has to stay in place for as
        // long as the clock may raise the event.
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
    // No frame has run yet, so this shows that creation itself starts the request.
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
    // The device time is taken before creation and again after the frames, and the clock's reading
    // must lie between the two. The clock is read after the second sample was taken, so it is
    // expected to return a time taken at creation or in a frame, not one taken at the call.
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
    server.HoldReplies();  // the answer arrives once 10.9 s have run
    // The 10 s timeout is real time and has to outlast the stepping of 654 frames, during which
    // the reply is held back.
    UseServer(server, 1, kLongInterval, 10.0f);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    std::vector<Received> kept, removed;
    Record(clock, kept);
    // The second listener is removed by its id before any outcome, which shows that removal takes
    // out that one and leaves the recording one in place.
    const std::uint64_t gone =
        clock.onTimeReceive.AddListener([&removed](bool success, DateTime now) {
            removed.push_back({success, now});
        });
    clock.onTimeReceive.RemoveListener(gone);

    // At 60 frames a second, 654 frames are 10.9 s. The adoption drops the fraction and stores 10
    // s as its run time.
    rt.Steps(654);
    ASSERT_NEAR(engine::Time::unscaledTime(), 10.9f, 1e-3f);
    server.ReleaseReplies();
    ASSERT_TRUE(WaitForOutcome(clock));
    EXPECT_EQ(UnbiasedTime::Status(), Status::Success);
    EXPECT_TRUE(clock.ConfidenceIsHigh());
    EXPECT_EQ(clock.lastGameTicks(), 10 * kSecond);
    const std::int64_t network = clock.lastNetworkTicks();
    EXPECT_GE(network, kTicks2024);
    // The upper limit leaves room for the real time the answer aged before it was applied, which
    // is added to the server's time.
    EXPECT_LT(network, kTicks2024 + 2 * kSecond) << "the server's time, not the device's";
    EXPECT_EQ(clock.UtcNow().Ticks(), network);
    EXPECT_EQ(clock.Now(), UnbiasedTime::GetLocalDateTime(network));
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].success);
    EXPECT_EQ(kept[0].now, clock.Now());
    EXPECT_TRUE(removed.empty());

    // 78 more frames make 12.2 s. Whole seconds are subtracted, 12 - 10 = 2, so the clock moves on
    // by 2 s although only 1.3 s have run.
    rt.Steps(78);
    ASSERT_NEAR(engine::Time::unscaledTime(), 12.2f, 1e-3f);
    EXPECT_EQ(clock.UtcNow().Ticks(), network + 2 * kSecond);
    EXPECT_EQ(clock.TimeTicks(), network + 2 * kSecond);
    EXPECT_EQ(clock.Now(), UnbiasedTime::GetLocalDateTime(network + 2 * kSecond));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(UnbiasedTimeTest, AnAnswerIsAdoptedInTheNextFrameAdvancedByTheTimeItWaited) {
    SntpTestServer server({SntpReply::Answer(kSeconds2024)});
    UseServer(server);
    engine::Runtime rt;
    // Taken before the request can exist, so that end - start is an upper limit for any age the
    // clock may add to the answer.
    const auto start = std::chrono::steady_clock::now();
    UnbiasedTime& clock = UnbiasedTime::Instance();
    // The worker being done does not make the answer adopted: the status below is still Updating,
    // and it takes the next frame to apply the result.
    ASSERT_TRUE(WaitUntil(NoRequestRunning)) << "the worker has its answer";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(UnbiasedTime::Status(), Status::Updating);

    rt.Step();
    const auto end = std::chrono::steady_clock::now();
    ASSERT_EQ(UnbiasedTime::Status(), Status::Success) << "the refresh interval is far off";
    const std::int64_t aged = clock.lastNetworkTicks() - kTicks2024;
    EXPECT_GE(aged, 300 * kSecond / 1000) << "the 300 ms the answer waited are counted";
    // Nanoseconds divided by 100 are ticks, the unit of aged.
    EXPECT_LE(aged,
              std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count() / 100);
    EXPECT_EQ(clock.UtcNow().Ticks(), clock.lastNetworkTicks());
}

TEST_F(UnbiasedTimeTest, TearingDownWithARequestInFlightNeitherWaitsNorLeavesItRunning) {
    SntpTestServer server({SntpReply::Answer(kSeconds2024)});
    server.HoldReplies();
    // With a timeout of 3600 s the request cannot time out during the teardown, and with three
    // attempts allowed a worker that carried on would show up as a second request.
    UseServer(server, 3, kLongInterval, 3600.0f);
    // Held in an optional so that the runtime can be destroyed in the middle of the test.
    std::optional<engine::Runtime> rt(std::in_place);
    UnbiasedTime::Instance();
    // Makes sure the request has gone out and is waiting for its reply; otherwise the teardown
    // might come before there is anything in flight.
    ASSERT_TRUE(server.WaitForRequests(1));

    // The server answers once the teardown has returned, or else after a while: a teardown that
    // waits for the request cannot return before the answer is sent.
    std::promise<void> returned;
    std::future<void> teardownReturned = returned.get_future();
    bool answeredFirst = false;
    std::thread answer([&] {
        // True only if 5 s pass without the teardown returning. The flag is read after the join,
        // so it needs no lock.
        answeredFirst = teardownReturned.wait_for(5s) != std::future_status::ready;
        server.ReleaseReplies();
    });
    engine::Application::NotifyQuitting();
    rt.reset();
    returned.set_value();
    answer.join();
    EXPECT_FALSE(answeredFirst) << "the teardown waited for the request";

    EXPECT_TRUE(WaitUntil(NoRequestRunning, 5s)) << "the worker gave up when it was cancelled";
    EXPECT_EQ(server.requestCount(), 1) << "no attempt after the cancel";
    EXPECT_EQ(UnbiasedTime::Status(), Status::Uninitialized);
}

TEST_F(UnbiasedTimeTest, RefreshIntervalIsWholeSecondsOfTheTickInterval) {
    SntpTestServer server({SntpReply::Silence()});
    UseServer(server);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    clock.SetRefreshInterval(10);
    EXPECT_EQ(clock.intervalTicks, 100'000'000);
    EXPECT_EQ(clock.RefreshInterval(), 10);
    // One tick short of 11 s: 109,999,999 / 10,000,000 is cut to 10, not rounded to 11.
    clock.intervalTicks = 109'999'999;
    EXPECT_EQ(clock.RefreshInterval(), 10);
}

TEST_F(UnbiasedTimeTest, NextRequestStartsInTheFirstFrameMoreThanTheIntervalAfterTheAdoption) {
    SntpTestServer server({SntpReply::Answer(kSeconds2024)});
    UseServer(server, 1, 2 * kSecond);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    // Half a second of run time, so whether the answer is adopted during these frames or in the
    // wait below, the adoption counts as second 0.
    rt.Steps(30);
    ASSERT_TRUE(WaitForOutcome(clock));
    ASSERT_EQ(UnbiasedTime::Status(), Status::Success);
    EXPECT_EQ(clock.lastGameTicks(), 0);

    // 30 + 147 = 177 frames. Whole seconds are compared: 2 - 0 is not more than the interval of 2,
    // but at 183 frames 3 - 0 is.
    rt.Steps(147);  // 2.95 s: two whole seconds since the adoption, not more
    EXPECT_EQ(UnbiasedTime::Status(), Status::Success);
    rt.Steps(6);  // 3.05 s
    EXPECT_EQ(UnbiasedTime::Status(), Status::Updating);
    EXPECT_TRUE(server.WaitForRequests(2));
    ASSERT_TRUE(WaitForOutcome(clock));
    EXPECT_EQ(clock.lastGameTicks(), 3 * kSecond);
}

TEST_F(UnbiasedTimeTest, RegainingFocusStartsARequestAndLosingItDoesNot) {
    // The last reply of a script is used again for further requests, so this one entry answers
    // both the first request and the one after the focus returns.
    SntpTestServer server({SntpReply::Answer(kSeconds2024)});
    UseServer(server);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    ASSERT_TRUE(WaitForOutcome(clock));
    ASSERT_EQ(UnbiasedTime::Status(), Status::Success);

    // The refresh interval is 1000 s and no frame runs in this test, so the change of focus is the
    // only thing that can start the second request.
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
    // Recording can start after creation without missing anything, because an outcome is applied
    // only by a frame or a poll and neither has happened yet.
    std::vector<Received> received;
    Record(clock, received);
    ASSERT_TRUE(WaitForOutcome(clock));
    const std::int64_t after = DateTime::UtcNow().Ticks();

    EXPECT_EQ(UnbiasedTime::Status(), Status::Failed);
    EXPECT_FALSE(clock.ConfidenceIsHigh());
    EXPECT_GE(clock.lastNetworkTicks(), before);
    EXPECT_LE(clock.lastNetworkTicks(), after);
    // No run time has passed since the adoption, so the clock still shows exactly the device time
    // it adopted.
    EXPECT_EQ(clock.UtcNow().Ticks(), clock.lastNetworkTicks());
    EXPECT_EQ(server.requestCount(), 2);
    // The event is raised although the request failed, because a time was adopted; its flag tells
    // the two cases apart.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].success);
    EXPECT_EQ(received[0].now, clock.Now());

    rt.Step();
    EXPECT_EQ(UnbiasedTime::Status(), Status::Failed) << "the next request waits for the interval";
}

TEST_F(UnbiasedTimeTest, LaterFailureKeepsCountingFromTheEarlierTimeAndWaitsForTheInterval) {
    // The first request gets the answer. The silence then covers both attempts of the second
    // request, which brings the count to 3, and the request after that.
    SntpTestServer server({SntpReply::Answer(kSeconds2024), SntpReply::Silence()});
    UseServer(server, 2, kSecond);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    ASSERT_TRUE(WaitForOutcome(clock));
    ASSERT_EQ(UnbiasedTime::Status(), Status::Success);
    const std::int64_t network = clock.lastNetworkTicks();
    // Recording starts only after the first adoption, so an entry here could come only from the
    // later failure. That failure adopts nothing and therefore raises no event.
    std::vector<Received> received;
    Record(clock, received);

    rt.Steps(150);  // 2.5 s: past the one-second interval, so a request is running
    ASSERT_EQ(UnbiasedTime::Status(), Status::Updating);
    ASSERT_TRUE(WaitForOutcome(clock));
    EXPECT_EQ(UnbiasedTime::Status(), Status::Failed);
    EXPECT_FALSE(clock.ConfidenceIsHigh());
    // With a time already known, neither the network time nor the run time stored with it is
    // replaced, so counting goes on from the first answer.
    EXPECT_EQ(clock.lastNetworkTicks(), network);
    EXPECT_EQ(clock.lastGameTicks(), 0);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(server.requestCount(), 3);

    // The failure ended at 2 whole seconds; the next request is due once more than one has
    // passed since, at 4 s. Until then the clock counts on from the earlier answer.
    rt.Steps(89);  // 3.98 s
    EXPECT_EQ(UnbiasedTime::Status(), Status::Failed);
    EXPECT_EQ(clock.UtcNow().Ticks(), network + 3 * kSecond);
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(UnbiasedTime::RunningRequests(), 0);
    // 241 frames are 4.02 s, and 4 - 2 = 2 is more than one second, so the request starts.
    rt.Steps(2);
    EXPECT_EQ(UnbiasedTime::Status(), Status::Updating);
    EXPECT_EQ(UnbiasedTime::RunningRequests(), 1);
    EXPECT_TRUE(server.WaitForRequests(4));
}

TEST_F(UnbiasedTimeTest, HostThatDoesNotResolveEndsFailedAndTheClockRunsOn) {
    // The .invalid domain is reserved and does not resolve, so the request ends in the lookup. How
    // long that takes depends on the system's resolver, hence the longer limit of 30 s below.
    UnbiasedTime::SetDefaultSettings(
        {"nonexistent.invalid", UnbiasedTime::NTP_PORT, 3, 0.2f, kLongInterval});
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    ASSERT_TRUE(WaitForOutcome(clock, 30s));
    EXPECT_EQ(UnbiasedTime::Status(), Status::Failed);
    EXPECT_FALSE(clock.ConfidenceIsHigh());
    EXPECT_NE(clock.lastNetworkTicks(), 0) << "the device clock is adopted";
    const std::int64_t adopted = clock.UtcNow().Ticks();
    // 61 frames are 1.017 s, just past a whole second. The adoption was at second 0, so the clock
    // moves on by exactly one.
    rt.Steps(61);
    EXPECT_EQ(clock.UtcNow().Ticks(), adopted + kSecond);
}

// One request and its expected outcome. A lastNetworkTicks of 0 means that no time was known
// before, which decides what a failure returns: the device time if none was known, otherwise no
// ticks at all.
struct AttemptCase {
    const char* name;
    std::vector<SntpReply> script;
    std::vector<SntpAddress> addresses;
    int maxRetry;
    std::int64_t lastNetworkTicks;
    Status status;
    // Where the returned ticks must come from: nowhere, the server's answer or the device clock.
    enum { None, Server, Device } ticks;
    std::vector<SntpAddress> attempts;  // where the requests went, in order
};

TEST(UnbiasedTimeRequest, AttemptsGoRoundTheAddressesUntilOneAnswers) {
    const SntpAddress a{127, 0, 0, 1}, b{127, 0, 0, 2};
    const SntpReply answer = SntpReply::Answer(kSeconds2024), lost = SntpReply::Silence();
    // Attempts take the addresses in turn and start over at the end, so three attempts on a and b
    // go to a, b, a. Zero or negative attempts, or an empty address list, fail without sending
    // anything.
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
        // The server listens on both addresses even when a case uses fewer, so the recorded
        // requests show what the attempt loop chose.
        SntpTestServer server(c.script, {a, b});
        // The addresses are passed in, so the host name is not looked up.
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
                // Less than a second is allowed for the answer's age, far less than the distance
                // to the device's own time.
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

TEST(UnbiasedTimeRequest, AReplyThatIsNotAServersAnswerIsAFailedAttempt) {
    // A different time for the second answer shows which of the two replies the result came from.
    constexpr std::uint32_t kHourLater = kSeconds2024 + 3600;
    // Starts from a valid answer and changes one thing, so that a rejection can have only that one
    // cause.
    const auto spoilt = [](std::function<void(SntpReply&)> spoil) {
        SntpReply r = SntpReply::Answer(kSeconds2024);
        spoil(r);
        return r;
    };
    // The header byte holds the leap indicator in its top 2 bits, the version in the next 3 and
    // the mode in the last 3. 0x1B is mode 3, client; 0x1E is mode 6, control; 0xDC has leap
    // indicator 3, unsynchronised, with the valid server mode 4. 47 bytes are one short of the
    // 48-byte packet.
    const struct {
        const char* name;
        SntpReply reply;
    } cases[] = {
        {"4 bytes", SntpReply::Short(4, kSeconds2024)},
        {"47 bytes", SntpReply::Short(47, kSeconds2024)},
        {"client mode", spoilt([](SntpReply& r) { r.header = 0x1B; })},
        {"control mode", spoilt([](SntpReply& r) { r.header = 0x1E; })},
        {"kiss-o'-death", spoilt([](SntpReply& r) { r.stratum = 0; })},
        {"unsynchronised", spoilt([](SntpReply& r) { r.header = 0xDC; })},
        {"zero transmit time", SntpReply::Answer(0, 0)},
        {"originate not echoed", spoilt([](SntpReply& r) { r.echoOriginate = false; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SntpTestServer server({c.reply, SntpReply::Answer(kHourLater)});
        const UnbiasedTime::TimeRequest request{"unused", server.port(), 2, 0.5f, kTicks2024};
        const UnbiasedTime::TimeData data = UnbiasedTime::GetTimeFromNTP(request, {{127, 0, 0, 1}});
        EXPECT_EQ(server.requestCount(), 2) << "a second attempt follows";
        EXPECT_EQ(data.TimeStatus, Status::Success);
        ASSERT_TRUE(data.NetworkTicks.has_value());
        EXPECT_GE(*data.NetworkTicks, kTicks2024 + 3600 * kSecond) << "the second answer's time";
        EXPECT_LT(*data.NetworkTicks, kTicks2024 + 3601 * kSecond);

        // The same reply with a single attempt leaves nothing to fall back on. As a time was known
        // before, the failure carries no ticks.
        SntpTestServer only({c.reply});
        const UnbiasedTime::TimeData none = UnbiasedTime::GetTimeFromNTP(
            {"unused", only.port(), 1, 0.5f, kTicks2024}, {{127, 0, 0, 1}});
        EXPECT_EQ(none.TimeStatus, Status::Failed);
        EXPECT_FALSE(none.ConfidenceIsHigh);
        EXPECT_FALSE(none.NetworkTicks.has_value());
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
    // This test does not use the fixture, so it resets the clock itself here and again at the end.
    UnbiasedTime::ResetForTests();
    SntpTestServer server({SntpReply::Silence()});
    UnbiasedTime::SetDefaultSettings({"127.0.0.1", server.port(), 1, 0.2f, kLongInterval});
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<std::uint64_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread writes only to its own id list, and the outer vector was sized beforehand,
        // so the event's listener list is the only thing they share. The reference is bound when
        // the lambda is created, before t changes.
        threads.emplace_back([&clock, &mine = ids[static_cast<std::size_t>(t)]] {
            for (int i = 0; i < kEach; ++i)
                mine.push_back(clock.onTimeReceive.AddListener([](bool, DateTime) {}));
        });
    }
    for (auto& th : threads)
        th.join();
    // Additions that overwrote each other would leave fewer than 4 * 200 = 800 listeners.
    EXPECT_EQ(clock.onTimeReceive.GetListenerCount(), kThreads * kEach);

    // The joined threads must go before the vector is used again, since joining one of them a
    // second time would throw.
    threads.clear();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&clock, &mine = ids[static_cast<std::size_t>(t)]] {
            // Every second id is removed, 100 of each thread's 200, which leaves 400 listeners.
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
