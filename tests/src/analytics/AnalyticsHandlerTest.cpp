/*
 * Checks how AnalyticsHandler passes calls on to its platforms, using two recording platforms that
 * write to one shared journal. Events, properties and purchases go to platforms that are in the
 * target set and have consent, while tracking states go out whatever the consent. A platform told
 * to throw must cost the others nothing: its failure is logged and the next one is still called.
 * Because the journal is shared, the expectations fix the order between platforms as well as the
 * calls themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "src/analytics/AnalyticsHandler.h"
#include "src/analytics/PurchaseEventData.h"
#include "tests/src/analytics/RecordingAnalyticsPlatform.h"

using namespace Quillmere;
using engine::LogCapture;
using engine::LogType;
using quill::test::RecordingAnalyticsPlatform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The journal is declared first because both platforms are built on it. The handler is given
// Firebase before DeltaDNA, and the expected journals below rely on that order.
struct AnalyticsHandlerTest : ::testing::Test {
    std::vector<std::string> journal;
    std::shared_ptr<RecordingAnalyticsPlatform> firebase =
        std::make_shared<RecordingAnalyticsPlatform>(Platform::Firebase, journal);
    std::shared_ptr<RecordingAnalyticsPlatform> deltaDna =
        std::make_shared<RecordingAnalyticsPlatform>(Platform::DeltaDNA, journal);
    AnalyticsHandler handler{std::make_shared<AnalyticsSettings>(), {firebase, deltaDna}};

    // Both platforms start with consent, so a test that needs a refusal has to switch it off.
    AnalyticsHandlerTest() { firebase->consent = deltaDna->consent = true; }
};

TEST_F(AnalyticsHandlerTest, CallsReachThePlatformsInTheTargetSetThatHaveConsent) {
    struct Case {
        Platform targets;
        bool firebaseConsent, deltaDnaConsent;
        std::vector<std::string> reached;
    };
    // The rows cover an empty target set, missing consent on one or both sides, and targets for
    // which the handler holds no platform. With Firebase | AppsFlyer, for example, Firebase is
    // reached and AppsFlyer is passed over.
    const Case cases[] = {
        {Platform::None, true, true, {}},
        {AllPlatforms, false, false, {}},
        {AllPlatforms, true, true, {"Firebase", "DeltaDNA"}},
        {AllPlatforms, false, true, {"DeltaDNA"}},
        {Platform::DeltaDNA, true, true, {"DeltaDNA"}},
        {Platform::Firebase | Platform::AppsFlyer, true, true, {"Firebase"}},
        {Platform::AppsFlyer, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.targets));
        firebase->consent = c.firebaseConsent;
        deltaDna->consent = c.deltaDnaConsent;
        journal.clear();
        handler.SendEvent("levelUp", EventData{{"level", 3}}, c.targets);
        handler.SetProperty("segment", std::string("whales"), c.targets);
        // The event goes to all reached platforms before the property does. For the row reaching
        // both, that gives Firebase.SendEvent, DeltaDNA.SendEvent, Firebase.SetProperty,
        // DeltaDNA.SetProperty.
        std::vector<std::string> expected;
        for (const std::string& name : c.reached)
            expected.push_back(name + ".SendEvent levelUp");
        for (const std::string& name : c.reached)
            expected.push_back(name + ".SetProperty segment");
        EXPECT_EQ(journal, expected);
    }
    // The journal holds names but no values, so the payloads are checked separately on the last
    // calls DeltaDNA received.
    EXPECT_EQ(deltaDna->events.back().second, (EventData{{"level", 3}}));
    EXPECT_EQ(deltaDna->properties.back().second, AnalyticsValue(std::string("whales")));
}

TEST_F(AnalyticsHandlerTest, APlatformThatThrowsIsLoggedOnceAndTheNextOneStillServed) {
    // throwOn names the method that throws. A throwing call leaves no journal entry, which is why
    // DeltaDNA stands alone below.
    firebase->throwOn = "SendEvent";
    LogCapture log;
    handler.SendEvent("levelUp", {}, AllPlatforms);
    EXPECT_THAT(journal, ElementsAre("DeltaDNA.SendEvent levelUp"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, LogType::Exception);
    EXPECT_TRUE(log.Contains("Firebase SendEvent failed"));

    // Replaces the earlier setting, so SendEvent no longer throws. The journal is not cleared,
    // hence the look at its last entry.
    firebase->throwOn = "SetProperty";
    log.Clear();
    handler.SetProperty("gameTime", 4, AllPlatforms);
    EXPECT_THAT(log.messages(LogType::Exception), ::testing::SizeIs(1));
    EXPECT_EQ(journal.back(), "DeltaDNA.SetProperty gameTime");
}

TEST_F(AnalyticsHandlerTest, FailuresOfInitialisationAndConsentAreLoggedAsErrorsAndSkipped) {
    firebase->throwOn = "Initialize";
    LogCapture log;
    handler.InitializePlatforms();
    EXPECT_THAT(journal, ElementsAre("DeltaDNA.Initialize"));
    EXPECT_THAT(log.messages(), ElementsAre("[ARENA][Analytics]: Firebase Initialize failed"));

    firebase->throwOn = "SetTrackingState";
    log.Clear();
    handler.SetTrackingStates(false, AllPlatforms);
    EXPECT_THAT(journal, ElementsAre("DeltaDNA.Initialize", "DeltaDNA.SetTrackingState false"));
    EXPECT_THAT(log.messages(),
                ElementsAre("[ARENA][Analytics]: Firebase SetTrackingState failed"));
}

TEST_F(AnalyticsHandlerTest, TrackingStatesGoToEveryPlatformInTheSetWhateverItsConsent) {
    // Consent is refused on both, yet the states still arrive; the target set alone decides, and
    // None reaches nobody.
    firebase->consent = deltaDna->consent = false;
    handler.SetTrackingStates(true, AllPlatforms);
    handler.SetTrackingStates(false, Platform::DeltaDNA);
    handler.SetTrackingStates(true, Platform::None);
    EXPECT_THAT(journal,
                ElementsAre("Firebase.SetTrackingState true", "DeltaDNA.SetTrackingState true",
                            "DeltaDNA.SetTrackingState false"));
}

// Varies the currency code alone, so that code decides between a valid and an invalid purchase.
// The receipt's payload is itself JSON held in a string, hence the escaped quotes.
PurchaseEventData Purchase(std::optional<std::string> currencyCode) {
    return PurchaseEventData(
        0.99, std::string("gem_pack"), 1, std::string("IAP"), std::move(currencyCode),
        std::string(R"({"store":"GooglePlay","transactionId":"T-1",)"
                    R"("payload":"{\"json\":\"{}\",\"signature\":\"c2ln\"}"})"),
        EventData{});
}

TEST_F(AnalyticsHandlerTest, PurchasesAreSentOnlyWhenPresentAndValid) {
    LogCapture log;
    handler.SendPurchaseEvent(nullptr, AllPlatforms);
    EXPECT_THAT(log.messages(),
                ElementsAre("[ARENA][Analytics]: Purchase event data is null, won't send event."));

    const PurchaseEventData invalid = Purchase(std::string("eur"));
    ASSERT_FALSE(invalid.isValid());
    // Cleared after the invalid purchase is built and checked, so what follows shows that the
    // handler drops it without a log entry, unlike the null case.
    log.Clear();
    handler.SendPurchaseEvent(&invalid, AllPlatforms);
    EXPECT_THAT(log.entries(), IsEmpty());
    EXPECT_THAT(journal, IsEmpty());

    const PurchaseEventData valid = Purchase(std::string("EUR"));
    ASSERT_TRUE(valid.isValid());
    firebase->throwOn = "SendPurchaseEvent";
    // Firebase fails in both calls, giving two log messages; DeltaDNA is a target of the first
    // alone, giving one purchase.
    handler.SendPurchaseEvent(&valid, AllPlatforms);
    handler.SendPurchaseEvent(&valid, Platform::Firebase);
    EXPECT_THAT(journal, ElementsAre("DeltaDNA.SendPurchaseEvent"));
    // Compares addresses: the platform is handed the caller's own object, not a copy.
    EXPECT_THAT(deltaDna->purchases, ElementsAre(&valid));
    EXPECT_THAT(log.messages(),
                ElementsAre("[ARENA][Analytics]: Firebase SendPurchaseEvent failed",
                            "[ARENA][Analytics]: Firebase SendPurchaseEvent failed"));
}

}  // namespace
