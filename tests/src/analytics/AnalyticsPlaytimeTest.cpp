/*
 * Checks that the AnalyticsPlaytime component finds the analytics service, whether it is made
 * before or after the boot, and feeds it scaled frame times. Runtime steps stand for sixtieths of
 * a second, so sums of steps give exact play times.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/analytics/AnalyticsPlaytime.h"
#include "tests/src/analytics/AnalyticsServiceFixture.h"

using namespace Quillmere;
using quill::test::AnalyticsBoot;

namespace {

using AnalyticsPlaytimeTest = quill::test::AnalyticsServiceFixture;

TEST_F(AnalyticsPlaytimeTest, WaitsForTheBootThenFeedsEveryFrameTime) {
    AnalyticsBoot app(folder);
    AnalyticsPlaytime& playtime =
        engine::GameObject::Create("Analytics").AddComponent<AnalyticsPlaytime>();
    rt.Steps(3);
    EXPECT_FALSE(playtime.HasService());

    app.Boot();
    EXPECT_EQ(app.analytics->Properties().SecondsPlayed(), 0.0);
    rt.Step();  // the routine sees the boot after this frame's Update
    ASSERT_TRUE(playtime.HasService());
    // The frame in which the service was found added no time, so 120 steps make 2.0 seconds.
    rt.Steps(120);
    EXPECT_NEAR(app.analytics->Properties().SecondsPlayed(), 2.0, 1e-4);

    // At half speed 60 steps add 0.5 seconds, taking 2.0 to 2.5.
    engine::Time::SetTimeScale(0.5f);
    rt.Steps(60);
    EXPECT_NEAR(app.analytics->Properties().SecondsPlayed(), 2.5, 1e-4);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AnalyticsPlaytimeTest, AComponentMadeAfterTheBootFindsTheServiceAtOnce) {
    AnalyticsBoot app(folder);
    app.Boot();
    AnalyticsPlaytime& playtime =
        engine::GameObject::Create("Analytics").AddComponent<AnalyticsPlaytime>();
    EXPECT_TRUE(playtime.HasService());
    rt.Steps(60);
    EXPECT_NEAR(app.analytics->Properties().SecondsPlayed(), 1.0, 1e-4);
}

}  // namespace
