/*
 * Checks when the creator's analytics service starts tracking: at boot if GDPR consent was
 * accepted in an earlier run, on acceptance during the run otherwise, and not by itself when
 * auto-start is off. Most tests boot a Core with a creator whose platform records its calls, on a
 * save folder that an earlier run may have filled. The last one uses the plain creator to check
 * the platform it supplies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/analytics/AnalyticsService.h"
#include "src/analytics/AnalyticsServiceCreator.h"
#include "src/analytics/deltadna/DeltaDnaSettings.h"
#include "tests/src/analytics/AnalyticsServiceFixture.h"

using namespace Quillmere;
using quill::test::AnalyticsBoot;
using quill::test::ConsentTypes;
using quill::test::RecordingAnalyticsPlatform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The game's creator with a recording platform in place of the outside service.
class RecordingCreator : public AnalyticsServiceCreator {
public:
    std::vector<std::string> journal;
    std::shared_ptr<RecordingAnalyticsPlatform> deltaDna =
        std::make_shared<RecordingAnalyticsPlatform>(Platform::DeltaDNA, journal);

protected:
    // Replaces the platform list while the rest of the creator runs unchanged, so the journal
    // shows what the game's own start-up does.
    AnalyticsHandler::PlatformList CreatePlatforms() override { return {deltaDna}; }
};

// A run of the app whose analytics service comes from the creator.
struct CreatorBoot {
    SaveGameManager manager;
    std::shared_ptr<UserConsentService> consent =
        std::make_shared<UserConsentService>(std::make_shared<UserConsentSettings>());
    quill::test::FixedCreator consentCreator{consent};
    RecordingCreator analyticsCreator;
    // Declared last and so destroyed first: the manager and the creators it points to outlive it.
    Core core;

    explicit CreatorBoot(const quill::test::SaveFolder& folder, bool autoStart = true) {
        // Has to be set before Initialize, because tracking may start during the boot.
        analyticsCreator.settings->autoStartTracking = autoStart;
        manager.secure = folder.Storage();
        core.save = &manager;
        core.serviceCreators = {&consentCreator, &analyticsCreator};
        core.Initialize();
    }
    ~CreatorBoot() {
        // Quits if this core is still the current one, so a run that has already ended is not
        // ended twice.
        if (Core::Instance() == &core) core.OnQuit();
    }
    std::shared_ptr<AnalyticsService> analytics() const {
        return AnalyticsServiceCreator::Instance();
    }
};

struct AnalyticsServiceCreatorTest : quill::test::AnalyticsServiceFixture {
    // An earlier run in which the player answered the GDPR question.
    void AnswerGdprInEarlierRun(bool accepted) {
        // Uses the fixture's plain boot, which never starts tracking; the answer is what matters
        // to the next run on the same folder.
        AnalyticsBoot earlier(folder);
        earlier.Boot();
        earlier.consent->SetConsentStatus(ConsentTypes::GDPR, accepted);
        earlier.core.OnQuit();
        StandardProperties::ResetForTests();  // the next run is a new process
    }
};

TEST_F(AnalyticsServiceCreatorTest, ConsentAcceptedInAnEarlierRunStartsTrackingAtBoot) {
    AnswerGdprInEarlierRun(true);
    CreatorBoot app(folder);
    ASSERT_TRUE(app.analytics());
    EXPECT_TRUE(app.analytics()->IsTracking());
    // No startVersion is expected here, as the player is no longer new in this run.
    EXPECT_THAT(app.analyticsCreator.journal,
                ElementsAre("DeltaDNA.Initialize", "DeltaDNA.SetTrackingState true"));
}

TEST_F(AnalyticsServiceCreatorTest, WithoutConsentTrackingWaitsForGdprToBeAccepted) {
    CreatorBoot app(folder);
    ASSERT_TRUE(app.analytics());
    EXPECT_FALSE(app.analytics()->IsTracking());

    // Neither an answer to another question nor a refused GDPR may start tracking.
    app.consent->SetConsentStatus(ConsentTypes::AgeRestricted, true);
    app.consent->SetConsentStatus(ConsentTypes::GDPR, false);
    EXPECT_FALSE(app.analytics()->IsTracking());

    app.consent->SetConsentStatus(ConsentTypes::GDPR, true);
    EXPECT_TRUE(app.analytics()->IsTracking());
    // A new player: the first version goes out with the start.
    EXPECT_EQ(app.analyticsCreator.journal.back(), "DeltaDNA.SendEvent startVersion");

    // After an explicit stop, accepting again does not restart tracking, and the platform has been
    // initialised once in all.
    app.analytics()->StopTracking();
    app.consent->SetConsentStatus(ConsentTypes::GDPR, true);
    EXPECT_FALSE(app.analytics()->IsTracking());
    const auto& journal = app.analyticsCreator.journal;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "DeltaDNA.Initialize"), 1);
}

TEST_F(AnalyticsServiceCreatorTest, WithoutAutoStartTrackingIsLeftToTheGame) {
    AnswerGdprInEarlierRun(true);
    CreatorBoot app(folder, false);
    ASSERT_TRUE(app.analytics());
    EXPECT_FALSE(app.analytics()->IsTracking());
    EXPECT_THAT(app.analyticsCreator.journal, IsEmpty());
}

TEST(AnalyticsServiceCreatorDefaults, TheServiceGetsOneDeltaDnaPlatform) {
    AnalyticsServiceCreator creator;
    creator.settings->autoStartTracking = false;  // no Core here to start it
    creator.deltaDnaSettings = std::make_shared<DeltaDnaSettings>();
    // CreateService returns a more general pointer, so the cast also proves the type. The call
    // makes the new service the one Instance returns.
    const auto service = std::dynamic_pointer_cast<AnalyticsService>(creator.CreateService());
    ASSERT_TRUE(service);
    EXPECT_EQ(AnalyticsServiceCreator::Instance(), service);
    ASSERT_EQ(service->Handler().Platforms().size(), 1u);
    EXPECT_EQ(service->Handler().Platforms()[0]->TypeName(), "Quillmere.DeltaDnaAnalyticsPlatform");
}

}  // namespace
