// The analytics client against a real queue file and a real collect server on loopback: what it
// records, when batches leave and when they stay, the queue's bound, clearing, forget-me, the
// bounded flush, and the currency conversion.

#include "src/analytics/deltadna/client/Client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "tests/src/analytics/CollectServer.h"

#include <climits>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <regex>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "src/core/Settings.h"
#include "tests/support/TestSupport.h"

namespace Quillmere::ddna {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using Json = nlohmann::json;
using quill::test::CollectServer;
using quill::test::Eventually;

// Keeps the order of the input, so index 0 is the first event the client handed back. Text that is
// not valid JSON makes Json::parse throw, which fails the calling test.
std::vector<Json> Parsed(const std::vector<std::string>& events) {
    std::vector<Json> parsed;
    for (const std::string& e : events)
        parsed.push_back(Json::parse(e));
    return parsed;
}

// The const operator[] of nlohmann::json needs the key to be there, so this is meant for lists
// whose events carry an eventName. A name that is not a string throws on conversion.
std::vector<std::string> Names(const std::vector<Json>& events) {
    std::vector<std::string> names;
    for (const Json& e : events)
        names.push_back(e["eventName"]);
    return names;
}

std::vector<std::string> Names(const std::vector<std::string>& events) {
    return Names(Parsed(events));
}

// Gives each test a fresh directory, log capture and client. Nothing is configured or started yet,
// so a test can look at the client before Configure or pick its own settings.
class DeltaDnaClient : public ::testing::Test {
protected:
    // Uploads only when a test asks (a flush) or after a failure, with short retry delays.
    Client::Config Config(std::string url = "") const {
        Client::Config config;
        config.collectUrl = std::move(url);
        config.queuePath = (dir / "queue.sqlite3").string();
        config.uploadInterval = 1h;
        // The first retry comes after 40 ms and later ones double, so three retries wait 40, 80
        // and 160 ms, well below the 1 s cap. The retry test counts on the cap not cutting these
        // short.
        config.retryInitialDelay = 40ms;
        config.retryMaxDelay = 1s;
        config.requestTimeout = 5s;
        return config;
    }
    // Configure has to come before StartSDK. The configuration is taken by value, so a test can
    // pass a copy and later open a second client with the same settings.
    void Start(Client::Config config) {
        client.Configure(std::move(config));
        client.StartSDK();
    }

    // Members are destroyed in reverse order: the client goes first, while the directory holding
    // its queue file and the log capture still exist. Keep the client last.
    quill::test::TempDir dir;
    engine::LogCapture log;
    Client client;
};

TEST_F(DeltaDnaClient, RecordsEventsAsTypedJsonWithThePlayersAndTheSessionsIds) {
    Start(Config());
    // The values sit where a careless conversion would show: 1 << 40 is 1099511627776 and needs 64
    // bits, 4000000000 is above the signed 32-bit maximum, and 0.1f must be written as 0.1, not as
    // the longer double nearest to the float.
    client.RecordEvent(GameEvent("minutesPlayed")
                           .AddParam("minutesPassed", 3)
                           .AddParam("muted", true)
                           .AddParam("ratio", 0.1f)
                           .AddParam("score", std::int64_t{1} << 40)
                           .AddParam("seed", std::uint32_t{4000000000u})
                           .AddParam("level", std::string("Arena")));
    // The first product is what the player received and the second what was spent. The empty one
    // must still appear as an empty object, not be left out.
    client.RecordEvent(
        Transaction("Gem Pack", "PURCHASE", Product(), Product().SetRealCurrency("USD", 199))
            .SetTransactionId("GPA.1")
            .SetServer("GOOGLE")
            .SetReceipt("{\"orderId\":\"GPA.1\"}"));
    const std::vector<Json> events = Parsed(client.QueuedEvents());
    ASSERT_EQ(events.size(), 2u);

    EXPECT_EQ(events[0]["eventName"], "minutesPlayed");
    EXPECT_EQ(events[0]["eventParams"], Json::parse(R"({"minutesPassed": 3, "muted": true,
        "ratio": 0.1, "score": 1099511627776, "seed": 4000000000, "level": "Arena"})"));
    EXPECT_EQ(events[1]["eventName"], "transaction");
    // Comparing parsed objects ignores the order of keys, so this checks names, types and values.
    // The receipt is itself JSON text and must stay one string, with its quotes escaped, rather
    // than become a nested object.
    EXPECT_EQ(events[1]["eventParams"], Json::parse(R"({"transactionName": "Gem Pack",
        "transactionType": "PURCHASE", "productsReceived": {},
        "productsSpent": {"realCurrency": {"realCurrencyType": "USD", "realCurrencyAmount": 199}},
        "transactionID": "GPA.1", "transactionServer": "GOOGLE",
        "transactionReceipt": "{\"orderId\":\"GPA.1\"}"})"));

    const std::regex timestamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    // The pattern accepts only random (version 4) UUIDs in lower case: the third group starts with
    // 4 and the fourth with 8, 9, a or b.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (const Json& e : events) {
        EXPECT_TRUE(std::regex_match(e["eventTimestamp"].get<std::string>(), timestamp)) << e;
        EXPECT_TRUE(std::regex_match(e["eventUUID"].get<std::string>(), uuid)) << e;
        EXPECT_TRUE(std::regex_match(e["userID"].get<std::string>(), uuid)) << e;
        EXPECT_TRUE(std::regex_match(e["sessionID"].get<std::string>(), uuid)) << e;
    }
    EXPECT_NE(events[0]["eventUUID"], events[1]["eventUUID"]);
    EXPECT_EQ(events[0]["userID"], events[1]["userID"]);
    EXPECT_EQ(events[0]["sessionID"], events[1]["sessionID"]);

    // A new start is a new session of the same player.
    client.StopSDK();
    client.StartSDK();
    client.RecordEvent(GameEvent("gameStarted"));
    // The first two events are still queued, so the new one has index 2. Should fewer be there,
    // at() throws instead of reading past the end.
    const Json third = Parsed(client.QueuedEvents()).at(2);
    EXPECT_EQ(third["userID"], events[0]["userID"]);
    EXPECT_NE(third["sessionID"], events[0]["sessionID"]);
}

TEST_F(DeltaDnaClient, EventsOutsideAStartedClientAreDroppedAndEveryCallIsLogged) {
    client.ResetForTests();
    // Configure and HasStarted leave no entry in the call log compared below, while
    // SetLoggingLevel, called before the start, does.
    client.Configure(Config());
    client.SetLoggingLevel(LogLevel::ERROR);
    client.RecordEvent(GameEvent("early"));
    EXPECT_FALSE(client.HasStarted());
    client.StartSDK();
    EXPECT_TRUE(client.HasStarted());
    client.RecordEvent(GameEvent("kept"));
    client.StopSDK();
    client.RecordEvent(Transaction("late", "PURCHASE", Product(), Product()));
    client.ClearPersistentData();

    // The two are "early", recorded before the start, and "late", recorded after the stop. "kept"
    // falls between them and is not counted.
    EXPECT_EQ(client.DroppedWhileStoppedCount(), 2);
    // Dropped events are logged like accepted ones. The level appears as its number, and the
    // transaction under its event name "transaction", not under the name "late" it was given.
    EXPECT_THAT(client.CallLog(), ElementsAre("SetLoggingLevel 3", "RecordEvent early", "StartSDK",
                                              "RecordEvent kept", "StopSDK",
                                              "RecordEvent transaction", "ClearPersistentData"));
    client.ResetForTests();
    EXPECT_TRUE(client.CallLog().empty());
    EXPECT_EQ(client.DroppedWhileStoppedCount(), 0);
}

TEST_F(DeltaDnaClient, BatchesLeaveOldestFirstAndAreDeletedAfterA2xx) {
    CollectServer server;
    Client::Config config = Config(server.url());
    // Five events in batches of two must leave as 2, 2 and 1, so a single Flush has to go on until
    // the queue is empty, including the last batch that is not full.
    config.batchSize = 2;
    Start(config);
    for (const char* name : {"e0", "e1", "e2", "e3", "e4"})
        client.RecordEvent(GameEvent(name).AddParam("zeta", 1).AddParam("alpha", 2));
    EXPECT_TRUE(client.Flush());

    EXPECT_THAT(server.batches(),
                ElementsAre(ElementsAre("e0", "e1"), ElementsAre("e2", "e3"), ElementsAre("e4")));
    // Parameters travel in the order the game gave them.
    EXPECT_NE(server.requests()[0].body.find(R"("eventParams":{"zeta":1,"alpha":2})"),
              std::string::npos);
    EXPECT_EQ(client.QueuedCount(), 0u);
}

TEST_F(DeltaDnaClient, ServerErrorsKeepTheBatchAndRetryAfterGrowingDelays) {
    CollectServer server;
    // The first upload and the first two retries fail; the third retry is the one that gets
    // through, which makes four requests.
    server.Script({500, 503, 500});
    Start(Config(server.url()));
    client.RecordEvent(GameEvent("e0"));
    client.Flush();
    // Reading the count here does not race with the retries: the next two are scripted to fail as
    // well, so the event cannot leave before the waits of about 40, 80 and 160 ms have passed.
    EXPECT_EQ(client.QueuedCount(), 1u);

    ASSERT_TRUE(server.WaitForRequests(4));
    ASSERT_TRUE(Eventually([&] { return client.QueuedCount() == 0; }));
    const std::vector<CollectServer::Request> requests = server.requests();
    // The exact count also shows that nothing more was sent once the batch had been accepted.
    ASSERT_EQ(requests.size(), 4u);
    for (const CollectServer::Request& r : requests)
        EXPECT_EQ(r.json()["eventList"][0]["eventUUID"],
                  requests[0].json()["eventList"][0]["eventUUID"]);
    // 40, 80 and 160 ms, less what the requests' own latency may take off.
    for (std::size_t i = 1; i < requests.size(); ++i) {
        // Request i follows retry delay i: 40 ms for i = 1, 80 ms for 2 and 160 ms for 3. With the
        // allowance of a quarter, the gaps must be at least 30, 60 and 120 ms. There is no upper
        // limit, since a busy machine may be slower.
        const auto delay = 40ms * (1 << (i - 1));
        EXPECT_GE(requests[i].time - requests[i - 1].time, delay * 3 / 4) << "retry " << i;
    }
}

TEST_F(DeltaDnaClient, ARequestThatTimesOutIsRetriedWithTheSameEvents) {
    CollectServer server;
    // The answer would be a success but is held back for 3 s, far past the 200 ms request timeout
    // set below. The client has to treat the missing answer as a failure and keep the event.
    server.Script({200}, {3s});
    Client::Config config = Config(server.url());
    config.requestTimeout = 200ms;
    Start(config);
    client.RecordEvent(GameEvent("e0"));
    client.Flush();
    EXPECT_EQ(client.QueuedCount(), 1u);

    ASSERT_TRUE(server.WaitForRequests(2));
    ASSERT_TRUE(Eventually([&] { return client.QueuedCount() == 0; }));
    const auto requests = server.requests();
    // The whole lists are compared, UUIDs and timestamps included: a retry sends the stored events
    // again and does not build new ones.
    EXPECT_EQ(requests[1].json()["eventList"], requests[0].json()["eventList"]);
}

TEST_F(DeltaDnaClient, EventsWaitForAServerThatComesBack) {
    int port = 0;
    std::string url;
    {
        // This server exists just to obtain a port that was free. It is gone at the end of the
        // block, so the client starts out with an address where nobody listens.
        CollectServer gone;
        port = gone.port();
        url = gone.url();
    }
    Start(Config(url));
    client.RecordEvent(GameEvent("e0"));
    client.RecordEvent(GameEvent("e1"));
    client.Flush();
    EXPECT_EQ(client.QueuedCount(), 2u);

    // The new server takes the same port, so the client's configured address becomes valid again.
    // No second Flush follows: the client's own retry must find the server.
    CollectServer back(port);
    ASSERT_TRUE(back.WaitForRequests(1));
    ASSERT_TRUE(Eventually([&] { return client.QueuedCount() == 0; }));
    EXPECT_THAT(back.batches(), ElementsAre(ElementsAre("e0", "e1")));
}

TEST_F(DeltaDnaClient, TheQueueKeepsTheNewestEventsAndCountsTheDroppedOnes) {
    Client::Config config = Config();
    // With room for three, recording five events pushes out e0 and e1, the two oldest.
    config.maxQueuedEvents = 3;
    Start(config);
    for (const char* name : {"e0", "e1", "e2", "e3", "e4"})
        client.RecordEvent(GameEvent(name));
    EXPECT_THAT(Names(client.QueuedEvents()), ElementsAre("e2", "e3", "e4"));
    EXPECT_EQ(client.DroppedCount(), 2);
    client.StopSDK();

    Client reopened;
    reopened.Configure(config);
    // The count is read before StartSDK, so Configure alone must make the number stored with the
    // queue available. The bound holds across clients too: e5 then pushes out e2 and the count
    // goes from 2 to 3.
    EXPECT_EQ(reopened.DroppedCount(), 2);
    reopened.StartSDK();
    reopened.RecordEvent(GameEvent("e5"));
    EXPECT_THAT(Names(reopened.QueuedEvents()), ElementsAre("e3", "e4", "e5"));
    EXPECT_EQ(reopened.DroppedCount(), 3);
}

TEST_F(DeltaDnaClient, QueuedEventsAndThePlayerSurviveANewClientOnTheFile) {
    Start(Config());
    client.RecordEvent(GameEvent("before"));
    client.StopSDK();
    // The queue can still be read after StopSDK. The event is kept whole, so the comparison below
    // covers its UUID, timestamp and session as well as its name.
    const Json before = Parsed(client.QueuedEvents()).at(0);

    Client next;
    next.Configure(Config());
    next.StartSDK();
    next.RecordEvent(GameEvent("after"));
    const std::vector<Json> events = Parsed(next.QueuedEvents());
    ASSERT_THAT(Names(events), ElementsAre("before", "after"));
    EXPECT_EQ(events[0], before);
    EXPECT_EQ(events[1]["userID"], before["userID"]);
    EXPECT_NE(events[1]["sessionID"], before["sessionID"]);
}

TEST_F(DeltaDnaClient, ClearingPersistentDataEmptiesTheQueueRunningOrStopped) {
    Client::Config config = Config();
    // With room for one event, "b" pushes out "a". That leaves both a queued event and a dropped
    // count of 1 for the clearing to reset.
    config.maxQueuedEvents = 1;
    Start(config);
    client.RecordEvent(GameEvent("a"));
    client.RecordEvent(GameEvent("b"));
    ASSERT_EQ(client.DroppedCount(), 1);
    client.ClearPersistentData();
    // Recording straight after the clearing, without a new start, shows that the running client
    // goes on working with the emptied queue.
    client.RecordEvent(GameEvent("c"));
    EXPECT_THAT(Names(client.QueuedEvents()), ElementsAre("c"));
    EXPECT_EQ(client.DroppedCount(), 0);

    client.StopSDK();
    client.ClearPersistentData();
    EXPECT_EQ(client.QueuedCount(), 0u);
}

TEST_F(DeltaDnaClient, StopTrackingMeDeliversTheForgetMeRequestThenStops) {
    CollectServer server;
    Start(Config(server.url()));
    client.RecordEvent(GameEvent("played"));
    // No Flush is called here. The request joins the queue behind "played", and both must have
    // arrived by the time this returns, because the batches are checked without waiting.
    client.StopTrackingMe();

    EXPECT_FALSE(client.HasStarted());
    ASSERT_THAT(server.batches(), ElementsAre(ElementsAre("played", "ddnaForgetMe")));
    const Json list = server.requests()[0].json()["eventList"];
    // The request must carry the ID under which the player was tracked; a new ID would name nobody
    // the server knows.
    EXPECT_EQ(list[1]["userID"], list[0]["userID"]);
    EXPECT_EQ(client.QueuedCount(), 0u);

    // Tracked again later, the player is someone new.
    client.StartSDK();
    client.RecordEvent(GameEvent("again"));
    client.Flush();
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_NE(server.requests()[1].json()["eventList"][0]["userID"], list[0]["userID"]);
}

TEST_F(DeltaDnaClient, AForgetMeRequestThatCannotLeaveWaitsAndOutlivesClearing) {
    // A player that was never tracked has nothing to forget.
    client.Configure(Config());
    client.StopTrackingMe();
    EXPECT_EQ(client.QueuedCount(), 0u);

    client.StartSDK();
    client.RecordEvent(GameEvent("played"));
    client.StopSDK();
    client.ClearPersistentData();
    // The queue was just cleared and the client is stopped, yet the request must still be queued.
    // That a player was tracked is therefore remembered apart from the queued events.
    client.StopTrackingMe();
    EXPECT_FALSE(client.HasStarted());
    // This second clearing must spare the waiting request, although it removes ordinary events
    // such as "played" above.
    client.ClearPersistentData();
    EXPECT_THAT(Names(client.QueuedEvents()), ElementsAre("ddnaForgetMe"));

    CollectServer server;
    // The same client is configured again, now with a server. The waiting request must go out
    // after the start without a Flush.
    Start(Config(server.url()));
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_THAT(server.batches(), ElementsAre(ElementsAre("ddnaForgetMe")));
}

TEST_F(DeltaDnaClient, StoppingReturnsWhileTheServerHangsAndKeepsTheBatch) {
    CollectServer server;
    server.Hang();
    Client::Config config = Config(server.url());
    // The request timeout is far longer than the 10 s allowed below, so StopSDK cannot pass by
    // waiting for the request to time out. The short flush timeout lets Flush give up after 200 ms
    // while the request is still open.
    config.requestTimeout = 60s;
    config.flushTimeout = 200ms;
    Start(config);
    client.RecordEvent(GameEvent("e0"));
    // Once the upload has reached the server (however long a loaded machine takes), the server
    // holds it without an answer.
    std::future<bool> flushed = std::async(std::launch::async, [&] { return client.Flush(); });
    ASSERT_TRUE(server.WaitForRequests(1));
    flushed.wait();

    // Running it on a thread lets the test report a hang. If the assertion fails, the future's
    // destructor still waits for the thread, as it does for any std::async launch, so the test
    // ends only once StopSDK returns.
    std::future<void> stopped = std::async(std::launch::async, [&] { client.StopSDK(); });
    ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready)
        << "StopSDK waited for the hung server";
    EXPECT_FALSE(client.HasStarted());
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(client.QueuedCount(), 1u);
}

TEST_F(DeltaDnaClient, APauseFlushesTheQueueAndQuittingStopsTheClient) {
    CollectServer server;
    Start(Config(server.url()));
    client.RecordEvent(GameEvent("beforePause"));
    // The batches are checked right away, without waiting, so the flush must be complete when the
    // pause notification returns.
    engine::Application::NotifyPause(true);
    EXPECT_THAT(server.batches(), ElementsAre(ElementsAre("beforePause")));

    engine::Application::NotifyQuitting();
    EXPECT_FALSE(client.HasStarted());
    // The application's state is shared by the whole process; without the reset, later tests would
    // see it quitting.
    engine::Application::ResetForTests();
}

TEST_F(DeltaDnaClient, ConvertCurrencyGivesTheCurrencysSmallestUnitsRoundedHalfAwayFromZero) {
    // The scale depends on the currency: none for JPY and KRW, 2 decimals for USD and EUR, 3 for
    // KWD and BHD, 4 for CLF. So 1.23456 CLF is 12345.6 units and rounds to 12346. Amounts are
    // decimal text because a double cannot hold 0.005 exactly, and a half could then round the
    // wrong way.
    const struct {
        const char* code;
        const char* amount;
        std::int32_t expected;
    } cases[] = {
        {"USD", "1.99", 199},
        {"USD", "0.005", 1},
        {"USD", "-0.005", -1},
        {"USD", "0.00499", 0},
        {"EUR", "-12.344", -1234},
        {"JPY", "150", 150},
        {"JPY", "149.5", 150},
        {"KRW", "1200.4", 1200},
        {"KWD", "1.2345", 1235},
        {"BHD", "0.0005", 1},
        {"CLF", "1.23456", 12346},
        {"EUR", "21474836.47", INT_MAX},
        {"EUR", "-21474836.48", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Client::ConvertCurrency(c.code, Decimal::Parse(c.amount)), c.expected)
            << c.code << " " << c.amount;
    }
    EXPECT_TRUE(log.entries().empty());

    // The limit applies after scaling and rounding: 21474836.48 EUR is 2147483648, one too many,
    // and -2147483648.5 JPY rounds to one below the minimum. The KWD amount is 2^96 - 1 before it
    // is even multiplied by 1000. Codes are case-sensitive, so "usd" is unknown.
    const struct {
        const char* code;
        const char* amount;
        std::int32_t expected;
        const char* message;
    } faults[] = {
        {"EUR", "21474836.48", INT_MAX,
         "[ARENA][DDNA]: The amount 21474836.48 EUR does not fit in 32 bits; recorded as "
         "2147483647"},
        {"JPY", "-2147483648.5", INT_MIN,
         "[ARENA][DDNA]: The amount -2147483648.5 JPY does not fit in 32 bits; recorded as "
         "-2147483648"},
        {"KWD", "79228162514264337593543950335", INT_MAX,
         "[ARENA][DDNA]: The amount 79228162514264337593543950335 KWD does not fit in 32 bits; "
         "recorded as 2147483647"},
        {"XAU", "1", 0, "[ARENA][DDNA]: Unknown currency code 'XAU'; the amount is 0"},
        {"usd", "1", 0, "[ARENA][DDNA]: Unknown currency code 'usd'; the amount is 0"},
    };
    for (const auto& f : faults) {
        // Without this, messages from earlier cases would pile up and the check for exactly one
        // message would fail from the second case on.
        log.Clear();
        EXPECT_EQ(Client::ConvertCurrency(f.code, Decimal::Parse(f.amount)), f.expected)
            << f.code << " " << f.amount;
        EXPECT_THAT(log.messages(), ElementsAre(f.message));
    }
}

TEST_F(DeltaDnaClient, TheConfigurationComesFromTheAnalyticsSettings) {
    const std::string previousDataPath = engine::Application::persistentDataPath();
    // Must come before ConfigFromSettings, which builds the queue path from it. The path is shared
    // by the process, so it is put back at the end; the checks are EXPECTs, which do not leave the
    // test early and skip that.
    engine::Application::SetPersistentDataPath(dir.str());

    const Client::Config defaults = Client::ConfigFromSettings(Settings::Defaults());
    EXPECT_EQ(defaults.collectUrl, "");
    EXPECT_EQ(defaults.maxQueuedEvents, 5000u);
    EXPECT_EQ(defaults.uploadInterval, 30s);
    EXPECT_EQ(defaults.queuePath, dir.str() + "/analytics-queue.sqlite3");

    const std::string file = quill::test::WriteFile(
        dir, "settings.json",
        R"({"analytics": {"collectUrl": "https://collect.example.com/e", "maxQueuedEvents": 10,
                          "uploadIntervalSeconds": 2.5}})");
    const Client::Config set = Client::ConfigFromSettings(Settings::Load(file));
    EXPECT_EQ(set.collectUrl, "https://collect.example.com/e");
    EXPECT_EQ(set.maxQueuedEvents, 10u);
    // Fractions of a second must survive: 2.5 becomes 2500 ms, not 2 s.
    EXPECT_EQ(set.uploadInterval, 2500ms);

    engine::Application::SetPersistentDataPath(previousDataPath);
}

}  // namespace
}  // namespace Quillmere::ddna
