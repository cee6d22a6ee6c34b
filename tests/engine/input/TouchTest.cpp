/*
 * Queues touch events through InputSource, steps the Runtime and checks what Input reports for
 * that frame. A finger shows one phase per frame, so events that would need two phases are spread
 * over successive frames, while several moves are merged into one. The tests also cover tap
 * counting, the mouse that is simulated from touches, and the switches for mouse simulation and
 * multi-touch. Nothing queued is visible before the next step, which is why a step comes between
 * input and expectation.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

using namespace engine;

namespace {

// The expected length of one step in seconds, used to check deltaTime.
constexpr float kFrame = 1.0f / 60;

struct TouchTest : ::testing::Test {
    Runtime rt;

    // The touch of that finger in this frame; fails the test when it is not reported.
    static Touch Finger(int fingerId) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            if (Input::GetTouch(i).fingerId == fingerId) return Input::GetTouch(i);
        }
        // ADD_FAILURE records the failure and carries on, whereas the fatal macros return without
        // a value and so do not compile in a function that returns a Touch.
        ADD_FAILURE() << "finger " << fingerId << " is not reported";
        return {};
    }
};

TEST_F(TouchTest, PhasesAndDeltasFollowTheFingerFrameByFrame) {
    InputSource::BeginTouch(4, {100, 100}, TouchType::Stylus);
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 4);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 100));
    EXPECT_EQ(t.deltaPosition, Vector2::zero);
    EXPECT_EQ(t.type, TouchType::Stylus);

    InputSource::MoveTouch(4, {105, 110});
    // Two moves in one frame, (5, 10) and (5, 10), are reported as a single (10, 20).
    InputSource::MoveTouch(4, {110, 120});
    rt.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vector2(10, 20)) << "moves of one frame add up";
    EXPECT_NEAR(t.deltaTime, kFrame, 1e-6);

    // A finger that is down without a new event is still reported, with a zero delta.
    rt.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2::zero);

    InputSource::MoveTouch(4, {130, 120});
    rt.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.deltaPosition, Vector2(20, 0));
    // The frame in between was stationary, so two frames, about 0.033 s, have passed since the
    // previous move.
    EXPECT_NEAR(t.deltaTime, 2 * kFrame, 1e-6) << "since the last change, not the last frame";

    // The lift carries a position of its own, so the ending frame has a delta too: 140 - 130 = 10.
    InputSource::EndTouch(4, {140, 120});
    rt.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.deltaPosition, Vector2(10, 0));
    // An ended touch is reported for one frame and then leaves the list.
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, ATouchThatBeganAndEndedBetweenFramesBeginsInOneAndEndsInTheNext) {
    InputSource::BeginTouch(0, {10, 10});
    InputSource::MoveTouch(0, {30, 10});
    InputSource::MoveTouch(0, {60, 10});
    InputSource::EndTouch(0, {70, 10});
    // All four events are already queued, but the first frame shows just the landing at its
    // original position. The moves and the lift are held back for the second frame, where they add
    // up to 70 - 10 = 60.
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(60, 0)) << "no part of the path is lost";
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, TwoFingersAreReportedInTheOrderTheyLandedAndEachKeepsItsOwnPhase) {
    // Finger 7 lands before finger 2, so sorting by id would give the opposite order.
    InputSource::BeginTouch(7, {10, 10});
    rt.Step();
    InputSource::BeginTouch(2, {300, 10});
    InputSource::MoveTouch(7, {20, 10});
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Finger(7).phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(2).phase, TouchPhase::Began);

    InputSource::EndTouch(7, {20, 10});
    InputSource::MoveTouch(2, {300, 40});
    rt.Step();
    EXPECT_EQ(Finger(7).phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(2).deltaPosition, Vector2(0, 30));
    // Finger 7 is gone after its ended frame and finger 2 slides from index 0's neighbour to index
    // 0. An index is therefore valid for one frame; follow a finger by its fingerId.
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

// Two touches in a row: how long the first is held, the pause, the distance to the second, and the
// tap count the second should get.
struct TapCase {
    const char* name;
    int firstHoldFrames;  // how long the first touch stays down
    int gapFrames;        // between lifting and landing again
    Vector2 secondOffset;
    int expectedCount;
};

class TapCount : public TouchTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCount, CountsUpForQuickTapsCloseTogether) {
    const TapCase& c = GetParam();
    const Vector2 at{200, 200};
    InputSource::BeginTouch(0, at);
    rt.Steps(c.firstHoldFrames);
    InputSource::EndTouch(0, at);
    rt.Steps(c.gapFrames);
    // The second touch uses another finger id, so taps are joined by time and place and not by
    // finger.
    InputSource::BeginTouch(1, at + c.secondOffset);
    rt.Step();
    EXPECT_EQ(Finger(1).tapCount, c.expectedCount);
    InputSource::EndTouch(1, at + c.secondOffset);
    rt.Step();
    EXPECT_EQ(Finger(1).tapCount, c.expectedCount) << "kept until the touch ends";
}

// Each rejected case breaks one condition. The double tap has a 0.1 s pause and an offset of
// length 5; the others have a pause of 0.4 s, an offset of 12, or a first touch held for half a
// second.
INSTANTIATE_TEST_SUITE_P(Input, TapCount,
                         ::testing::Values(TapCase{"DoubleTap", 3, 6, {3, 4}, 2},
                                           TapCase{"GapTooLong", 3, 24, {0, 0}, 1},
                                           TapCase{"TooFarApart", 3, 6, {12, 0}, 1},
                                           TapCase{"FirstWasAHold", 30, 6, {0, 0}, 1}),
                         [](const auto& tp) { return tp.param.name; });

TEST_F(TouchTest, ATripleTapCountsToThree) {
    for (int expected = 1; expected <= 3; ++expected) {
        InputSource::BeginTouch(0, {50, 50});
        rt.Step();
        EXPECT_EQ(Finger(0).tapCount, expected);
        InputSource::EndTouch(0, {50, 50});
        // The lift is reported in the first of these frames, and the short pause keeps the next
        // landing within the tap limit.
        rt.Steps(3);
    }
}

TEST_F(TouchTest, TheFirstFingerActsAsTheLeftMouseButton) {
    // Finger 5 is used because the role goes to the first finger to land, whatever its id.
    InputSource::BeginTouch(5, {40, 60});
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 60));
    InputSource::BeginTouch(6, {500, 500});
    InputSource::MoveTouch(5, {45, 70});
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger is no second press";
    EXPECT_EQ(Input::mousePosition(), Vector2(45, 70));
    InputSource::EndTouch(5, {50, 80});
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 80));
    // Once the first finger is up, the mouse stays where it lifted even though finger 6 is still
    // down and moving.
    InputSource::MoveTouch(6, {510, 510});
    rt.Step();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the remaining finger does not take over";
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 80));
}

// With simulation off the touch causes no press, and the mouse position stays at zero.
TEST_F(TouchTest, WithoutMouseSimulationTouchesLeaveTheMouseAlone) {
    Input::SetSimulateMouseWithTouches(false);
    InputSource::BeginTouch(0, {40, 60});
    rt.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2::zero);
}

TEST_F(TouchTest, WithoutMultiTouchASecondFingerIsIgnoredUntilItLandsAgain) {
    Input::SetMultiTouchEnabled(false);
    InputSource::BeginTouch(0, {10, 10});
    InputSource::BeginTouch(1, {90, 90});
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    InputSource::EndTouch(0, {10, 10});
    // Finger 1 landed while finger 0 was down and was dropped. Its later move does not bring it
    // back, even with the other finger gone; that takes a new BeginTouch.
    InputSource::MoveTouch(1, {95, 95});
    rt.Steps(2);
    EXPECT_EQ(Input::touchCount(), 0);
    InputSource::BeginTouch(1, {95, 95});
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

// A second begin without an end means the lift was missed. The old touch is closed as canceled in
// one frame and the new one begins in the next, so the simulated mouse also sees a release before
// the new press.
TEST_F(TouchTest, ABeginForAFingerStillDownCancelsTheLostTouchFirst) {
    InputSource::BeginTouch(0, {10, 10});
    rt.Step();
    InputSource::BeginTouch(0, {300, 300});
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 300));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace
