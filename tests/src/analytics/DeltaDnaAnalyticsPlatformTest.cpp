// The DeltaDNA platform against the app's shared client on a queue file of its own: what the
// client is asked to do under each consent state, and what it records for events and purchases.

#include "src/analytics/deltadna/DeltaDnaAnalyticsPlatform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Debug.h"
#include "src/analytics/PurchaseEventData.h"
#include "src/analytics/deltadna/client/Client.h"
#include "src/util/CultureInfo.h"
#include "src/util/DevLog.h"
#include "tests/support/TestSupport.h"

namespace Quillmere {
namespace {

using ::testing::ElementsAre;
using Json = nlohmann::json;
using namespace std::chrono_literals;

// Kept as text because the recorded receipt must equal this string exactly, not just hold the same
// fields.
const std::string kPurchaseData = R"({"orderId":"GPA.3","productId":"gem_pack"})";

// The receipt nests JSON as text at two levels: the purchase data is a string inside the payload,
// and the payload is dumped to a string inside the receipt. The platform has to parse both layers
// to reach the purchase data.
std::string GooglePlayReceiptText() {
    const Json payload = {{"json", kPurchaseData}, {"signature", "c2ln"}};
    return Json{{"Store", "GooglePlay"}, {"TransactionID", "GPA.3"}, {"Payload", payload.dump()}}
        .dump();
}

// Only price and currency vary between tests. The product id and receipt stay fixed, so expected
// transactions can name them directly.
PurchaseEventData Purchase(double price, const std::string& currency) {
    return PurchaseEventData(price, "gem_pack", 1, "IAP", currency, GooglePlayReceiptText(), {});
}

class DeltaDnaAnalyticsPlatformTest : public ::testing::Test {
protected:
    // The client is one instance for the whole process, so it is reset before it is configured,
    // and nothing an earlier test queued or logged shows up here. The queue file lives in this
    // test's own folder.
    DeltaDnaAnalyticsPlatformTest() {
        client.ResetForTests();
        ddna::Client::Config config;
        config.queuePath = (dir / "queue.sqlite3").string();
        config.flushTimeout = 50ms;
        client.Configure(config);
    }
    // Runs before the members are destroyed, so the client is reset while the folder with its
    // queue file still exists.
    ~DeltaDnaAnalyticsPlatformTest() override { client.ResetForTests(); }

    // Initialises first and consents second, which is the order behind the call logs the tests
    // expect. The assertion stops only this helper, not the calling test.
    void StartWithConsent() {
        platform.Initialize();
        platform.SetTrackingState(true);
        ASSERT_TRUE(client.HasStarted());
    }
    // The events the client recorded since the last call.
    std::vector<Json> Recorded() {
        std::vector<Json> events;
        for (const std::string& text : client.QueuedEvents())
            events.push_back(Json::parse(text));
        // The client hands back its whole queue, so the events already returned are cut from the
        // front. With three queued and seen_ at 2, one is returned and seen_ becomes 3. This holds
        // only while the queue grows: after it has been emptied, seen_ would point past its end.
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(seen_));
        seen_ += events.size();
        return events;
    }

    quill::test::TempDir dir;
    engine::LogCapture log;
    ddna::Client& client = ddna::Client::Instance();
    // Shared with the platform, so a test can still change the levels after the platform is built,
    // as long as it does so before initialisation.
    std::shared_ptr<DeltaDnaSettings> settings = std::make_shared<DeltaDnaSettings>();
    DeltaDnaAnalyticsPlatform platform{settings};

private:
    std::size_t seen_ = 0;
};

TEST_F(DeltaDnaAnalyticsPlatformTest, ConsentSequenceConfiguresFirstAndStartsWithConsent) {
    EXPECT_EQ(platform.GetPlatform(), Platform::DeltaDNA);
    EXPECT_EQ(platform.TypeName(), "Quillmere.DeltaDnaAnalyticsPlatform");
    EXPECT_FALSE(platform.HasConsent());

    platform.Initialize();
    // The call log adds up over the test, so each expected list names all calls so far.
    // Initialising alone sets the level and starts nothing.
    EXPECT_THAT(client.CallLog(), ElementsAre("SetLoggingLevel 3"));
    EXPECT_FALSE(client.HasStarted());

    platform.SetTrackingState(true);
    EXPECT_TRUE(platform.HasConsent());
    EXPECT_THAT(client.CallLog(), ElementsAre("SetLoggingLevel 3", "StartSDK"));

    // A second start of tracking only warns, which the developer log keeps out of the engine log.
    platform.Initialize();
    EXPECT_THAT(client.CallLog(), ElementsAre("SetLoggingLevel 3", "StartSDK"));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(DeltaDnaAnalyticsPlatformTest,
       ConsentBeforeInitialisationInitialisesAtOnceWithTheReleaseLevel) {
    settings->debugLogLevel = ddna::LogLevel::INFO;
    settings->releaseLogLevel = ddna::LogLevel::WARNING;
    // Consent is enough by itself: the platform initialises on the spot, so the level is still set
    // before the SDK starts. The two levels in the settings differ, which lets the logged 2 show
    // which of them was used.
    platform.SetTrackingState(true);
    EXPECT_THAT(client.CallLog(), ElementsAre("SetLoggingLevel 2", "StartSDK"));

    platform.SendEvent("levelStarted", {});
    EXPECT_EQ(Recorded().at(0)["eventName"], "levelStarted");
}

TEST_F(DeltaDnaAnalyticsPlatformTest, WithoutSettingsNothingStartsAndEverythingIsDropped) {
    // A second platform on the same client; the fixture's own is left uninitialised and adds no
    // calls.
    DeltaDnaAnalyticsPlatform unset(nullptr);
    unset.Initialize();
    unset.SetTrackingState(true);
    unset.SendEvent("levelStarted", {{"level", 1}});
    unset.SendPurchaseEvent(Purchase(1.99, "EUR"));
    EXPECT_TRUE(client.CallLog().empty());
    const std::string error = "[" + DevLog::Tag() + "][DeltaDNA]: No settings available";
    // Four calls leave two messages, both the same.
    EXPECT_THAT(log.messages(), ElementsAre(error, error));
}

TEST_F(DeltaDnaAnalyticsPlatformTest,
       EventsAndPurchasesWithoutConsentOrBeforeInitialiseAreDropped) {
    // Events are tried in two states, before initialisation and after it but without consent. Both
    // drop them without a log entry, and the client sees just the level being set.
    platform.SendEvent("levelStarted", {});
    platform.SendPurchaseEvent(Purchase(1.99, "EUR"));
    platform.Initialize();
    platform.SendEvent("levelStarted", {});
    platform.SendPurchaseEvent(Purchase(1.99, "EUR"));
    EXPECT_THAT(client.CallLog(), ElementsAre("SetLoggingLevel 3"));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(DeltaDnaAnalyticsPlatformTest, NamesGetTheirFirstCharacterLowerCased) {
    StartWithConsent();
    struct Case {
        const char* event;
        const char* parameter;
        const char* recordedEvent;
        const char* recordedParameter;
    };
    // The last row starts with a letter that takes two bytes in UTF-8, so lower-casing must work
    // on the character and not on the first byte. Its parameter also shows that the letters after
    // the first stay as they are.
    const Case cases[] = {
        {"minutesPlayed", "minutesPassed", "minutesPlayed", "minutesPassed"},
        {"MinutesPlayed", "MinutesPassed", "minutesPlayed", "minutesPassed"},
        {"A", "B", "a", "b"},
        {"\u00C9tape", "\u00C9PIC", "\u00E9tape", "\u00E9PIC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        platform.SendEvent(c.event, {{c.parameter, 3}});
        const std::vector<Json> events = Recorded();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["eventName"], c.recordedEvent);
        EXPECT_EQ(events[0]["eventParams"], Json({{c.recordedParameter, 3}}));
    }
    EXPECT_EQ(platform.FormatPropertyName("Gold"), "gold");
    // An empty name has no first character and comes back empty.
    EXPECT_EQ(platform.FormatEventName(""), "");
}

TEST_F(DeltaDnaAnalyticsPlatformTest, LowerCasingFollowsTheCurrentCulture) {
    CultureInfo turkish = CultureInfo::InvariantCulture();
    // Everything but the name is the invariant culture's, so the name alone selects the casing
    // rules.
    turkish.name = "tr-TR";
    CultureInfo::SetCurrentCulture(turkish);
    const std::string lowered = platform.FormatEventName("Istanbul");
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    EXPECT_EQ(lowered, "\u0131stanbul");
    EXPECT_EQ(platform.FormatEventName("Istanbul"), "istanbul");
}

TEST_F(DeltaDnaAnalyticsPlatformTest, ParametersKeepTheirValues) {
    StartWithConsent();
    // 1 << 40 does not fit in 32 bits, so a narrowed integer would show. The boolean and the
    // fraction must likewise keep their JSON types.
    platform.SendEvent("runEnded", {{"Score", std::int64_t{1} << 40},
                                    {"Won", true},
                                    {"Arena", std::string("Crypt")},
                                    {"Ratio", 0.5}});
    EXPECT_EQ(
        Recorded().at(0)["eventParams"],
        Json(
            {{"score", std::int64_t{1} << 40}, {"won", true}, {"arena", "Crypt"}, {"ratio", 0.5}}));
}

TEST_F(DeltaDnaAnalyticsPlatformTest, SetPropertyNeverReachesTheClient) {
    // Tried both before and after consent. The log is compared with a copy taken after start-up,
    // so the start-up calls do not count.
    platform.SetProperty("Gold", 5);
    StartWithConsent();
    const std::vector<std::string> before = client.CallLog();
    platform.SetProperty("Gold", 5);
    EXPECT_EQ(client.CallLog(), before);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(DeltaDnaAnalyticsPlatformTest, GooglePlayPurchaseIsRecordedAsAPurchaseTransaction) {
    StartWithConsent();
    platform.SendPurchaseEvent(Purchase(1.99, "EUR"));
    const std::vector<Json> events = Recorded();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["eventName"], "transaction");
    Json expected = Json::parse(R"({"transactionName": "gem_pack", "transactionType": "PURCHASE",
        "productsReceived": {},
        "productsSpent": {"realCurrency": {"realCurrencyType": "EUR", "realCurrencyAmount": 199}},
        "transactionID": "GPA.3", "transactionServer": "GOOGLE"})");
    // Set apart from the literal because it is a string that itself holds JSON. It is the
    // innermost layer of the receipt, without the store's wrapper or the signature.
    expected["transactionReceipt"] = kPurchaseData;
    EXPECT_EQ(events[0]["eventParams"], expected);
}

TEST_F(DeltaDnaAnalyticsPlatformTest, PriceIsConvertedToTheCurrencysSmallestUnits) {
    StartWithConsent();
    // In doubles 0.29 * 100 and 4.35 * 100 fall just under 29 and 435, so cutting off the fraction
    // would give 28 and 434. The factor depends on the currency: yen has no decimals, so 120 stays
    // 120, and the Kuwaiti dinar has three, so 0.125 becomes 125.
    const std::tuple<double, const char*, int> cases[] = {
        {0.0, "USD", 0},          {0.29, "USD", 29},   {4.35, "EUR", 435},
        {1234.56, "GBP", 123456}, {120.0, "JPY", 120}, {0.125, "KWD", 125}};
    for (const auto& [price, currency, amount] : cases) {
        SCOPED_TRACE(currency);
        platform.SendPurchaseEvent(Purchase(price, currency));
        // Element 0 is this round's purchase, because Recorded leaves out those of earlier rounds.
        const Json spent = Recorded().at(0)["eventParams"]["productsSpent"]["realCurrency"];
        EXPECT_EQ(spent["realCurrencyType"], currency);
        EXPECT_EQ(spent["realCurrencyAmount"], amount) << price;
    }
}

TEST_F(DeltaDnaAnalyticsPlatformTest, PriceThatIsNoNumberThrowsAndRecordsNothing) {
    StartWithConsent();
    const PurchaseEventData data = Purchase(std::nan(""), "EUR");
    // The data counts as valid even with such a price, so the exception comes from converting the
    // amount, not from a validity check. It is thrown before anything is recorded.
    ASSERT_TRUE(data.isValid());
    EXPECT_THROW(platform.SendPurchaseEvent(data), std::overflow_error);
    EXPECT_THROW(platform.SendPurchaseEvent(Purchase(INFINITY, "EUR")), std::overflow_error);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(DeltaDnaAnalyticsPlatformTest,
       WithdrawingConsentFromANeverStartedClientClearsWithoutStarting) {
    platform.SetTrackingState(false);
    EXPECT_FALSE(platform.HasConsent());
    EXPECT_FALSE(client.HasStarted());
    // The missing level and start entries show that withdrawing does not initialise the platform
    // or start the client just to stop it again.
    EXPECT_THAT(client.CallLog(), ElementsAre("ClearPersistentData", "StopTrackingMe"));
}

TEST_F(DeltaDnaAnalyticsPlatformTest, WithdrawingConsentFromARunningClientStopsClearsAndRestarts) {
    StartWithConsent();
    platform.SendEvent("levelStarted", {});
    client.Flush();
    platform.SetTrackingState(false);
    EXPECT_FALSE(platform.HasConsent());
    // The running client is stopped before its stored data is cleared, then started again so that
    // StopTrackingMe is called on a started client.
    EXPECT_THAT(client.CallLog(),
                ElementsAre("SetLoggingLevel 3", "StartSDK", "RecordEvent levelStarted", "StopSDK",
                            "ClearPersistentData", "StartSDK", "StopTrackingMe"));

    platform.SendEvent("levelStarted", {});
    platform.SetTrackingState(true);
    EXPECT_TRUE(client.HasStarted());
    EXPECT_EQ(client.CallLog().back(), "StartSDK");
    // Consent given a second time starts the SDK again but does not repeat the initialisation.
    EXPECT_EQ(std::count(client.CallLog().begin(), client.CallLog().end(), "SetLoggingLevel 3"), 1);
}

}  // namespace
}  // namespace Quillmere
