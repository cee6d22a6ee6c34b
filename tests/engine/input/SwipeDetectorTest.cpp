#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/input/SwipeDetector.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

struct SwipeTest : ::testing::Test {
    Runtime rt;
    // Members are initialised in declaration order, so the Runtime exists before the object is
    // created, and it outlives the list on the way down. Keep rt first.
    SwipeDetector& detector = GameObject::Create("swipes").AddComponent<SwipeDetector>();
    std::vector<Vector2> swipes;

    SwipeTest() {
        detector.onSwipe.AddListener([this](Vector2 delta) { swipes.push_back(delta); });
    }

    // A finger drags in a straight line over that many frames, one move per frame, then lifts.
    void Drag(Vector2 from, Vector2 to, int frames) {
        InputSource::BeginTouch(0, from);
        rt.Step();
        for (int i = 1; i <= frames; ++i) {
            // Counting from 1 leaves the landing in a frame of its own; the last pass has fraction
            // 1 and reaches the end point exactly.
            InputSource::MoveTouch(0, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
            rt.Step();
        }
        InputSource::EndTouch(0, to);
        // The first frame delivers the lift; the second gives a repeated report the chance to show
        // up.
        rt.Steps(2);
    }
};

struct DragCase {
    const char* name;
    Vector2 delta;
    int frames;  // at 60 a second
    float timeScale;
    bool isSwipe;
};

class SwipeDrags : public SwipeTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SwipeDrags, AQuickLongDragIsOneSwipeWithItsDelta) {
    const DragCase& c = GetParam();
    // Has to be set before the drag, since the detector measures the drag while it runs.
    Time::SetTimeScale(c.timeScale);
    const Vector2 from{400, 300};
    Drag(from, from + c.delta, c.frames);
    if (c.isSwipe) {
        EXPECT_THAT(swipes, ElementsAre(c.delta));
    } else {
        EXPECT_THAT(swipes, IsEmpty());
    }
}

// TooShort moves 30 on both axes, a straight-line length of about 42.4, so it is the length that
// counts and not the sum of 60. Forty frames last about 0.67 s; at a time scale of 0.1 that is
// 0.067 s of scaled time, less than the 0.1 s of a quick drag, yet it is still rejected, so the
// limit runs on unscaled time.
INSTANTIATE_TEST_SUITE_P(
    Input, SwipeDrags,
    ::testing::Values(DragCase{"QuickAndLong", {200, -50}, 6, 1, true},
                      DragCase{"JustLongEnough", {0, 50}, 6, 1, true},
                      DragCase{"TooShort", {30, 30}, 6, 1, false},
                      DragCase{"TooSlow", {600, 0}, 40, 1, false},
                      DragCase{"SlowMotionDoesNotStretchTheLimit", {600, 0}, 40, 0.1f, false},
                      DragCase{"QuickInSlowMotion", {200, 0}, 6, 0.1f, true}),
    [](const auto& tp) { return tp.param.name; });

// Twenty units in about one second is shorter than TooShort and slower than TooSlow above, so it
// takes both changed limits to make it a swipe.
TEST_F(SwipeTest, SwipeLimitsAreTunable) {
    detector.minDistance = 10;
    detector.maxDuration = 2;
    Drag({0, 0}, {0, 20}, 60);
    EXPECT_THAT(swipes, ElementsAre(Vector2(0, 20)));
}

TEST_F(SwipeTest, AMouseDragWithTheLeftButtonIsASwipe) {
    InputSource::MoveMouse({100, 100});
    InputSource::PressMouseButton(0);
    rt.Step();
    InputSource::MoveMouse({180, 100});
    rt.Step();
    // The last move and the release fall in the same frame, and the delta still reaches the
    // release point: (250, 140) - (100, 100).
    InputSource::MoveMouse({250, 140});
    InputSource::ReleaseMouseButton(0);
    rt.Steps(2);
    EXPECT_THAT(swipes, ElementsAre(Vector2(150, 40)));

    // Drops the first swipe so that the list shows the second button's drag alone.
    swipes.clear();
    InputSource::PressMouseButton(1);
    InputSource::MoveMouse({500, 140});
    InputSource::ReleaseMouseButton(1);
    rt.Steps(3);
    EXPECT_THAT(swipes, IsEmpty()) << "only the left button drags";
}

TEST_F(SwipeTest, TwoFingersGiveTwoSwipes) {
    InputSource::BeginTouch(0, {100, 100});
    InputSource::BeginTouch(1, {600, 100});
    rt.Step();
    InputSource::MoveTouch(0, {100, 300});
    InputSource::MoveTouch(1, {400, 100});
    rt.Step();
    InputSource::EndTouch(1, {400, 100});
    rt.Step();
    // Finger 1 is reported when it lifts, while finger 0 is still down, so the two drags are
    // tracked separately.
    EXPECT_THAT(swipes, ElementsAre(Vector2(-200, 0)));
    InputSource::EndTouch(0, {100, 300});
    rt.Step();
    EXPECT_THAT(swipes, UnorderedElementsAre(Vector2(-200, 0), Vector2(0, 200)));
}

TEST_F(SwipeTest, ACanceledTouchIsNoSwipe) {
    InputSource::BeginTouch(0, {100, 100});
    rt.Step();
    // The 300 units would be long and quick enough for a swipe; the cancel alone rules it out.
    InputSource::MoveTouch(0, {400, 100});
    InputSource::CancelTouch(0);
    rt.Steps(3);
    EXPECT_THAT(swipes, IsEmpty());
}

TEST_F(SwipeTest, ADragInterruptedByDisablingIsForgotten) {
    InputSource::BeginTouch(0, {100, 100});
    rt.Step();
    detector.SetEnabled(false);
    // The lift comes while the detector is disabled, 300 units from the start. The next touch
    // reuses finger 0 and travels 10 units, which is too short, so a swipe in the list could come
    // only from the forgotten drag.
    InputSource::EndTouch(0, {400, 100});
    rt.Step();
    detector.SetEnabled(true);
    InputSource::BeginTouch(0, {100, 100});
    rt.Step();
    InputSource::EndTouch(0, {110, 100});
    rt.Steps(2);
    EXPECT_THAT(swipes, IsEmpty());
}

TEST_F(SwipeTest, DirectionKeysSwipeTheShortestSwipeTheirWay) {
    const struct {
        std::vector<KeyCode> keys;  // going down in one frame
        Vector2 swipe;
    } cases[] = {
        {{KeyCode::UpArrow}, {0, 50}},
        {{KeyCode::W}, {0, 50}},
        {{KeyCode::DownArrow}, {0, -50}},
        {{KeyCode::S}, {0, -50}},
        {{KeyCode::LeftArrow}, {-50, 0}},
        {{KeyCode::A}, {-50, 0}},
        {{KeyCode::RightArrow}, {50, 0}},
        {{KeyCode::D}, {50, 0}},
        {{KeyCode::W, KeyCode::D}, {35.355339f, 35.355339f}},
    };
    for (const auto& c : cases) {
        swipes.clear();
        for (KeyCode key : c.keys)
            InputSource::PressKey(key);
        rt.Steps(3);
        for (KeyCode key : c.keys)
            InputSource::ReleaseKey(key);
        rt.Steps(2);
        ASSERT_EQ(swipes.size(), 1u) << "a held key swipes once";
        EXPECT_NEAR(swipes[0].x, c.swipe.x, 1e-3f);
        EXPECT_NEAR(swipes[0].y, c.swipe.y, 1e-3f);
    }

    swipes.clear();
    InputSource::PressKey(KeyCode::A);
    InputSource::PressKey(KeyCode::RightArrow);
    rt.Steps(2);
    EXPECT_THAT(swipes, IsEmpty()) << "opposite keys together point nowhere";
    InputSource::ReleaseKey(KeyCode::A);
    InputSource::ReleaseKey(KeyCode::RightArrow);
    rt.Step();

    detector.keysAndStick = false;
    InputSource::PressKey(KeyCode::UpArrow);
    rt.Steps(2);
    EXPECT_THAT(swipes, IsEmpty());
}

TEST_F(SwipeTest, AStickFlickSwipesOnceUntilTheStickComesBack) {
    InputSource::SetAxis("Horizontal", 0.4f);
    rt.Step();
    EXPECT_THAT(swipes, IsEmpty()) << "a small push is no flick";
    InputSource::SetAxis("Horizontal", 0);
    InputSource::SetAxis("Vertical", -0.9f);
    rt.Steps(5);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(swipes[0].x, 0, 1e-4f);
    EXPECT_NEAR(swipes[0].y, -50, 1e-4f);

    InputSource::SetAxis("Vertical", -0.5f);  // eased off, not back
    rt.Step();
    InputSource::SetAxis("Vertical", -1);
    rt.Step();
    EXPECT_EQ(swipes.size(), 1u);

    InputSource::SetAxis("Vertical", 0);
    rt.Step();
    InputSource::SetAxis("Horizontal", 1);
    rt.Step();
    ASSERT_EQ(swipes.size(), 2u);
    EXPECT_NEAR(swipes[1].x, 50, 1e-4f);

    // The keys of the same axis are no stick: an arrow held down does not flick as well.
    InputSource::SetAxis("Horizontal", 0);
    rt.Step();
    swipes.clear();
    InputSource::PressKey(KeyCode::LeftArrow);
    rt.Steps(3);
    EXPECT_EQ(swipes.size(), 1u);
}

}  // namespace
