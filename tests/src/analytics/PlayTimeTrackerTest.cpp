/*
 * Drives a play-time tracker by hand with chosen frame lengths and checks what reaches two
 * recording platforms. The tests that expect minutes to be counted first put a save record in
 * place through StartRecord, then call Update, which adds the step to the seconds held in the
 * service's properties and reports through the service's handler. Both platforms write to one
 * journal, so its order is the order of the reports.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/analytics/AnalyticsService.h"
#include "src/analytics/PlayTimeTracker.h"
#include "src/analytics/StandardProperties.h"
#include "tests/src/analytics/AnalyticsServiceFixture.h"

using namespace Quillmere;
using quill::test::RecordingAnalyticsPlatform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A tracker over the handler and properties of a service that never tracks: its reports reach
// the platforms all the same.
struct PlayTimeTrackerTest : quill::test::AnalyticsServiceFixture {
    // Members are built in declaration order and each needs one above it: the platforms keep a
    // reference to the journal, the service takes the platforms, and the tracker takes the
    // service's handler and properties.
    std::vector<std::string> journal;
    std::shared_ptr<RecordingAnalyticsPlatform> deltaDna =
        std::make_shared<RecordingAnalyticsPlatform>(Platform::DeltaDNA, journal);
    std::shared_ptr<RecordingAnalyticsPlatform> firebase =
        std::make_shared<RecordingAnalyticsPlatform>(Platform::Firebase, journal);
    AnalyticsService service{AnalyticsService::PlatformList{firebase, deltaDna}};
    StandardProperties& properties = service.Properties();
    PlayTimeTracker tracker{service.Handler(), properties};

    // A recording platform starts without consent, so it is given here. The engine clock's frame
    // length stays at a sixtieth of a second whatever step a test hands to Update.
    PlayTimeTrackerTest() {
        deltaDna->consent = firebase->consent = true;
        rt.time().deltaTime = 1.0 / 60.0;
    }

    // The first-session flag is cleared last because creating a new record sets it; clearing it
    // earlier would be undone.
    void StartRecord(double secondsPlayed, int nextLoggedMinute, bool firstSession) {
        properties.CreateNewSaveData();
        properties.SetSecondsPlayed(secondsPlayed);
        properties.SetNextLoggedMinute(nextLoggedMinute);
        if (!firstSession) StandardProperties::ResetForTests();
    }
};

// Example: 599 seconds plus 1 is 600, minute 10, which meets the next minute to log. In a first
// session that sets both properties, sends the event and moves the next minute to 11. A step of
// 150 seconds from zero skips minute 1 and reports minute 2 once.
TEST_F(PlayTimeTrackerTest, EachNewMinuteSetsGameTimeAndTheTrackedOnesSendMinutesPlayed) {
    struct Case {
        const char* name;
        double secondsPlayed;
        int nextLoggedMinute;
        bool firstSession;
        float step;
        std::vector<std::string> reports;
        int nextAfter;
    };
    const std::string fsm = "DeltaDNA.SetProperty firstSessionMinutes";
    const std::string gameTime = "DeltaDNA.SetProperty gameTime";
    const std::string played = "DeltaDNA.SendEvent minutesPlayed";
    const Case cases[] = {
        {"a new player's first frame", 0, 0, true, 0.0f, {fsm, gameTime}, 1},
        {"the first minute", 0, 1, true, 60.0f, {fsm, gameTime, played}, 2},
        {"within a minute", 30, 1, true, 20.0f, {}, 1},
        {"the last first-session minute", 599, 10, true, 1.0f, {fsm, gameTime, played}, 11},
        {"minute 11 is neither", 659, 11, true, 2.0f, {gameTime}, 12},
        {"minute 120 outside the first session", 7199, 120, false, 1.0f, {gameTime, played}, 121},
        {"minute 130", 7799, 130, true, 1.0f, {gameTime}, 131},
        {"a long pause reports the latest minute", 0, 1, false, 150.0f, {gameTime, played}, 3},
        {"a minute already reported", 125, 3, false, 1.0f, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRecord(c.secondsPlayed, c.nextLoggedMinute, c.firstSession);
        // The platforms outlive the cases, so what an earlier case recorded has to go before the
        // next comparison.
        journal.clear();
        deltaDna->properties.clear();
        deltaDna->events.clear();
        tracker.Update(c.step);
        EXPECT_EQ(journal, c.reports);
        EXPECT_EQ(properties.NextLoggedMinute(), c.nextAfter);
        // Exact comparison works because these seconds and steps are whole numbers, which floating
        // point holds without rounding.
        EXPECT_EQ(properties.SecondsPlayed(), c.secondsPlayed + double(c.step));
        // The next minute is one past the reported one: 121 means the values must carry 120.
        const std::int32_t minute = c.nextAfter - 1;
        for (const auto& [name, value] : deltaDna->properties)
            EXPECT_EQ(value, AnalyticsValue(minute)) << name;
        for (const auto& [name, data] : deltaDna->events)
            EXPECT_EQ(data.begin()->second, AnalyticsValue(minute));
    }
}

TEST_F(PlayTimeTrackerTest, MinutesPlayedCarriesTheMinuteThenTheAverageFrameRate) {
    StartRecord(0, 0, true);
    for (int frame = 0; frame < 4; ++frame)
        tracker.Update(1.0f / 60.0f);
    // The four short frames stay within minute 0, which sends no event. This step reaches minute 1
    // and adds a fifth sample of 60, since samples follow the engine clock: 5 * 60 / 20 = 15.
    tracker.Update(60.0f);
    ASSERT_EQ(deltaDna->events.size(), 1u);
    // Five frames at 60 per second and fifteen empty samples average to 15.
    EXPECT_EQ(deltaDna->events[0].second,
              (EventData{{"minutesPassed", std::int32_t(1)}, {"averageFPS", 15.0f}}));
    EXPECT_THAT(firebase->events, IsEmpty());
}

TEST_F(PlayTimeTrackerTest, ReportsFollowConsentButNotTracking) {
    StartRecord(59, 1, false);
    deltaDna->consent = false;
    // 59 + 1 seconds reaches tracked minute 1. Without consent nothing is sent, yet the minute
    // counts as passed and is not kept for later.
    tracker.Update(1.0f);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(properties.NextLoggedMinute(), 2);
}

TEST_F(PlayTimeTrackerTest, TrackedMinutesThinOutAndEndAtTwoHours) {
    const std::set<int> tracked = {1,  2,  3,  4,  5,  6,  7,  8,  9,   10,
                                   15, 20, 25, 30, 40, 50, 60, 80, 100, 120};
    for (int minute = -5; minute <= 400; ++minute)
        EXPECT_EQ(PlayTimeTracker::IsTrackedMinute(minute), tracked.count(minute) == 1) << minute;
}

TEST_F(PlayTimeTrackerTest, NothingIsCountedBeforeTheRecordExists) {
    // Two minutes would reach a tracked minute if a record existed; Update must not create one.
    tracker.Update(120.0f);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(properties.Data());
}

}  // namespace
