/*
 * Checks the analytics service's life cycle over two recording platforms: boot, start, stop,
 * disable and the next run. GDPR changes reach the platforms as tracking states even before
 * tracking starts, while events need tracking to be on and consent to be given. Play time follows
 * a looser rule, building up without tracking as long as the service is initialised. The journal
 * is cleared between phases, so each expectation covers one step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "src/analytics/AnalyticsService.h"
#include "src/analytics/StandardEvents.h"
#include "src/util/FormatException.h"
#include "tests/src/analytics/AnalyticsServiceFixture.h"

using namespace Quillmere;
using engine::LogCapture;
using quill::test::AnalyticsBoot;
using quill::test::ConsentTypes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using AnalyticsServiceTest = quill::test::AnalyticsServiceFixture;

TEST_F(AnalyticsServiceTest, PlatformConsentFollowsGdprChangesBeforeTrackingHasStarted) {
    AnalyticsBoot app(folder);
    app.Boot();
    EXPECT_THAT(app.journal, IsEmpty());

    app.consent->SetConsentStatus(ConsentTypes::GDPR, true);
    app.consent->SetConsentStatus(ConsentTypes::GDPR, false);
    app.consent->SetConsentStatus(ConsentTypes::AgeRestricted, true);
    // Booting made no platform calls, and the age answer adds none; the four entries come from the
    // two GDPR changes.
    EXPECT_THAT(app.journal,
                ElementsAre("Firebase.SetTrackingState true", "DeltaDNA.SetTrackingState true",
                            "Firebase.SetTrackingState false", "DeltaDNA.SetTrackingState false"));
    EXPECT_FALSE(app.analytics->IsTracking());
}

TEST_F(AnalyticsServiceTest,
       StartingTrackingInitialisesPlatformsAppliesConsentAndSendsFirstVersion) {
    AnalyticsBoot app(folder);
    app.Boot();
    app.consent->SetConsentStatus(ConsentTypes::GDPR, true);
    // Drops the tracking states sent by the consent change, leaving the calls made by
    // StartTracking itself.
    app.journal.clear();

    app.analytics->StartTracking();
    EXPECT_TRUE(app.analytics->IsTracking());
    // Both platforms are initialised before either is told its state, and the first-version event
    // comes last, to DeltaDNA alone.
    EXPECT_THAT(
        app.journal,
        ElementsAre("Firebase.Initialize", "DeltaDNA.Initialize", "Firebase.SetTrackingState true",
                    "DeltaDNA.SetTrackingState true", "DeltaDNA.SendEvent startVersion"));
    EXPECT_EQ(app.deltaDna->events.back().second,
              (EventData{{"version", engine::Application::version()}}));

    app.journal.clear();
    app.analytics->Events().SendTutorialStepStartedEvent(1, "dodge");
    app.analytics->Events().SendTutorialStepCompletedEvent(1, "dodge");
    app.analytics->SendEvent("levelUp", {}, AllPlatforms);
    // The two tutorial calls leave no entry on either platform; the plain event reaches both.
    EXPECT_THAT(app.journal,
                ElementsAre("Firebase.SendEvent levelUp", "DeltaDNA.SendEvent levelUp"));
}

TEST_F(AnalyticsServiceTest, WithoutConsentTrackingStartsButNothingReachesThePlatforms) {
    AnalyticsBoot app(folder);
    app.Boot();
    app.analytics->StartTracking();
    // Each platform is initialised and told false. The first-version event is held back for want
    // of consent.
    EXPECT_THAT(app.journal,
                ElementsAre("Firebase.Initialize", "DeltaDNA.Initialize",
                            "Firebase.SetTrackingState false", "DeltaDNA.SetTrackingState false"));
}

TEST_F(AnalyticsServiceTest, StoppingDropsCallsWhilePlayTimeGoesOn) {
    AnalyticsBoot app(folder);
    app.Boot();
    app.consent->SetConsentStatus(ConsentTypes::GDPR, true);
    app.analytics->StartTracking();
    // Uses up minute 0 now, so the later 61 seconds produce the entries of minute 1 alone.
    app.analytics->UpdatePlayTime(0.0f);  // minute 0 of the new player
    app.journal.clear();

    app.analytics->StopTracking();
    EXPECT_FALSE(app.analytics->IsTracking());
    // Stopping sends the platforms the player's consent again, which is still true, rather than
    // withdrawing it.
    EXPECT_THAT(app.journal,
                ElementsAre("Firebase.SetTrackingState true", "DeltaDNA.SetTrackingState true"));

    app.journal.clear();
    LogCapture log;
    app.analytics->SendEvent("levelUp", {}, AllPlatforms);
    app.analytics->SetProperty("segment", std::string("whales"), AllPlatforms);
    // A null purchase makes the handler log a message, so the empty log below shows that the call
    // is dropped before it gets there.
    app.analytics->SendPurchaseEvent(nullptr);
    // 61 seconds passes minute 1, and its properties and event still reach DeltaDNA although
    // tracking has stopped.
    app.analytics->UpdatePlayTime(61.0f);
    EXPECT_THAT(app.journal,
                ElementsAre("DeltaDNA.SetProperty firstSessionMinutes",
                            "DeltaDNA.SetProperty gameTime", "DeltaDNA.SendEvent minutesPlayed"));
    EXPECT_EQ(app.analytics->Properties().SecondsPlayed(), 61.0);
    EXPECT_THAT(log.entries(), IsEmpty());
}

TEST_F(AnalyticsServiceTest, AServiceNotInitialisedOrDisabledIsInert) {
    AnalyticsBoot app(folder);
    // Before Boot the service is not initialised, so neither the start nor the 60 seconds takes
    // effect.
    app.analytics->StartTracking();
    app.analytics->UpdatePlayTime(60.0f);
    EXPECT_FALSE(app.analytics->IsTracking());
    EXPECT_THAT(app.journal, IsEmpty());

    app.Boot();
    app.consent->SetConsentStatus(ConsentTypes::GDPR, true);
    app.analytics->StartTracking();
    // Disabling also ends the initialised state, so a later StartTracking cannot bring the service
    // back.
    app.analytics->Disable();
    app.journal.clear();
    EXPECT_FALSE(app.analytics->IsInitialized());
    EXPECT_FALSE(app.analytics->IsTracking());
    app.analytics->StartTracking();
    app.analytics->StopTracking();
    app.analytics->UpdatePlayTime(60.0f);
    app.analytics->SendEvent("levelUp", {}, AllPlatforms);
    EXPECT_THAT(app.journal, IsEmpty());
    // Neither 60-second update counted: one came before the boot, the other after Disable.
    EXPECT_EQ(app.analytics->Properties().SecondsPlayed(), 0.0);
}

TEST_F(AnalyticsServiceTest, PlayTimeAndSessionsCarryOverToTheNextRun) {
    {
        // The inner scope ends the first run: its destructor quits the Core before the second one
        // is built on the same folder.
        AnalyticsBoot first(folder);
        first.Boot();
        first.analytics->UpdatePlayTime(90.0f);
    }
    AnalyticsBoot second(folder);
    second.Boot();
    const StandardProperties& properties = second.analytics->Properties();
    EXPECT_EQ(properties.SecondsPlayed(), 90.0);
    // 90 seconds takes in minute 1 but not minute 2, so 2 is the next to be logged.
    EXPECT_EQ(properties.NextLoggedMinute(), 2);
    EXPECT_EQ(properties.SessionCount(), 1);
}

TEST(AnalyticsServiceConstruction, ASettingsAssetIsRequired) {
    try {
        AnalyticsService service(nullptr, {});
        // Reached if the constructor did not throw; an exception of another type fails the test as
        // well.
        FAIL() << "constructed without settings";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "settings");
    }
}

TEST(AnalyticsServiceConstruction, PlacementDataHoldsThePlacement) {
    EXPECT_EQ(StandardEvents::CreatePlacementEventData("shop_banner"),
              (EventData{{"placement", std::string("shop_banner")}}));
}

}  // namespace
