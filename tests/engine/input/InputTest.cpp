/*
 * Checks how events queued through InputSource turn into the state that Input shows for a frame.
 * Tests inject events, step a Runtime and read Input; what is injected becomes visible at the
 * start of the next frame, not at once. Several tests pin down the order in which queued events
 * are spread over frames, so that a quick tap isn't lost. Axis checks rely on a frame of 1/60
 * second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

using namespace engine;

namespace {

// The frame length that the expected axis values assume. With an easing rate of 3 per second, one
// frame moves an axis by 3/60 = 0.05.
constexpr float kFrame = 1.0f / 60;

struct MouseButtonCase {
    int button;
};

class MouseButtons : public ::testing::TestWithParam<MouseButtonCase> {
protected:
    Runtime rt;
};

// Covers a whole press: down in the first frame, only held in the second, up in the third and
// nothing in the fourth.
TEST_P(MouseButtons, DownAndUpLastExactlyOneFrameAndHeldInBetween) {
    const int b = GetParam().button;
    InputSource::PressMouseButton(b);
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(b));
    EXPECT_TRUE(Input::GetMouseButton(b));
    rt.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(b));
    EXPECT_TRUE(Input::GetMouseButton(b));
    for (int other = 0; other < 3; ++other) {
        if (other != b) {
            EXPECT_FALSE(Input::GetMouseButton(other)) << other;
        }
    }
    InputSource::ReleaseMouseButton(b);
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(b));
    EXPECT_FALSE(Input::GetMouseButton(b));
    rt.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(b));
}

INSTANTIATE_TEST_SUITE_P(Input, MouseButtons,
                         ::testing::Values(MouseButtonCase{0}, MouseButtonCase{1},
                                           MouseButtonCase{2}));

// Five queued events take three frames. The first frame stops at the press, with the mouse at 10,
// the second at the release, with the mouse at 40, and the third takes the last move to 90.
// Applying everything at once would lose the click or report it at the wrong place.
TEST(Input, AClickBetweenFramesIsPressedWhereItHappenedAndReleasedInTheNextFrame) {
    Runtime rt;
    InputSource::MoveMouse({10, 10});
    InputSource::PressMouseButton(0);
    InputSource::MoveMouse({40, 10});
    InputSource::ReleaseMouseButton(0);
    InputSource::MoveMouse({90, 10});
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 10));
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 10));
    rt.Step();
    EXPECT_EQ(Input::mousePosition(), Vector2(90, 10));
}

// Presses from inside a frame; a reader later in the same frame records what it saw.
class Presser : public Behaviour {
public:
    void Update() override {
        if (Time::frameCount() == 1) InputSource::PressKey(KeyCode::Space);
    }
};
class Watcher : public Behaviour {
public:
    std::string seen;
    // Adds one character per frame, so the string's index tells in which frame the press was seen.
    void Update() override { seen += Input::GetKeyDown(KeyCode::Space) ? 'D' : '-'; }
};

TEST(Input, InputInjectedDuringAFrameArrivesAtTheNextFrameStart) {
    Runtime rt;
    GameObject& go = GameObject::Create("input");
    go.AddComponent<Presser>();
    Watcher& watcher = go.AddComponent<Watcher>();
    rt.Steps(3);
    // Presser is added first, yet the watcher sees nothing in frame 1. Frame 2 shows the press,
    // and in frame 3 the key is held but no longer newly down.
    EXPECT_EQ(watcher.seen, "-D-");
}

TEST(Input, KeysGoDownAndUpOnceEvenWhenTheyRepeatOrTapBetweenFrames) {
    Runtime rt;
    InputSource::PressKey(KeyCode::A);
    InputSource::PressKey(KeyCode::A);  // the platform's key repeat
    // B is pressed and released before any frame runs, so its down shows in the first frame and
    // its up in the second.
    InputSource::PressKey(KeyCode::B);
    InputSource::ReleaseKey(KeyCode::B);
    rt.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::B));
    // A second press without a release is a repeat even in a later frame, so A stays held and
    // isn't reported as down again.
    InputSource::PressKey(KeyCode::A);
    rt.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::B));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    rt.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::B));
}

// The value is what the key alone gives the raw axis: -1 for the negative key of a pair, 1 for the
// others.
struct KeyMapping {
    KeyCode key;
    const char* name;
    float value;
};

class NamedInputs : public ::testing::TestWithParam<KeyMapping> {
protected:
    Runtime rt;
};

// The raw axis jumps to its value while the smoothed one eases towards it. The same name also
// works as a button, and a key on the negative side presses it just as well.
TEST_P(NamedInputs, AKeyDrivesItsAxisAndButton) {
    const KeyMapping& m = GetParam();
    InputSource::PressKey(m.key);
    rt.Step();
    EXPECT_EQ(Input::GetAxisRaw(m.name), m.value);
    EXPECT_NEAR(Input::GetAxis(m.name), m.value * 3 * kFrame, 1e-5) << "eases in";
    EXPECT_TRUE(Input::GetButtonDown(m.name));
    // After 21 frames in total, 21 * 0.05 = 1.05 would overshoot, so the exact match shows that
    // the value is clamped.
    rt.Steps(20);
    EXPECT_EQ(Input::GetAxis(m.name), m.value);
    EXPECT_TRUE(Input::GetButton(m.name));
    EXPECT_FALSE(Input::GetButtonDown(m.name));
    InputSource::ReleaseKey(m.key);
    rt.Step();
    EXPECT_TRUE(Input::GetButtonUp(m.name));
    EXPECT_FALSE(Input::GetButton(m.name));
    EXPECT_EQ(Input::GetAxisRaw(m.name), 0.0f);
    // Easing out starts from the full value, so one frame leaves 0.95 of it.
    EXPECT_NEAR(Input::GetAxis(m.name), m.value * (1 - 3 * kFrame), 1e-5) << "eases out";
    for (const char* other : {"Horizontal", "Vertical", "Submit", "Cancel"}) {
        // Compared as std::string because comparing two char pointers would compare addresses.
        if (std::string(other) != m.name) {
            EXPECT_EQ(Input::GetAxisRaw(other), 0.0f) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Input, NamedInputs,
                         ::testing::Values(KeyMapping{KeyCode::LeftArrow, "Horizontal", -1},
                                           KeyMapping{KeyCode::RightArrow, "Horizontal", 1},
                                           KeyMapping{KeyCode::A, "Horizontal", -1},
                                           KeyMapping{KeyCode::D, "Horizontal", 1},
                                           KeyMapping{KeyCode::DownArrow, "Vertical", -1},
                                           KeyMapping{KeyCode::W, "Vertical", 1},
                                           KeyMapping{KeyCode::S, "Vertical", -1},
                                           KeyMapping{KeyCode::Return, "Submit", 1},
                                           KeyMapping{KeyCode::Space, "Submit", 1},
                                           KeyMapping{KeyCode::JoystickButton0, "Submit", 1},
                                           KeyMapping{KeyCode::Escape, "Cancel", 1},
                                           KeyMapping{KeyCode::JoystickButton1, "Cancel", 1}));

TEST(Input, AxisSnapsThroughZeroOnReversalAndTheStickWinsWhenLarger) {
    Runtime rt;
    InputSource::PressKey(KeyCode::RightArrow);
    rt.Steps(10);
    // Ten frames at 0.05 each.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5);
    InputSource::ReleaseKey(KeyCode::RightArrow);
    InputSource::PressKey(KeyCode::LeftArrow);
    rt.Step();
    // On reversal the axis drops to zero first and then takes one step to -0.05. Easing back from
    // 0.5 would have given 0.45.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3 * kFrame, 1e-5);
    InputSource::ReleaseKey(KeyCode::LeftArrow);
    rt.Steps(30);
    // Thirty frames are far more than needed, which shows that the value settles at exactly zero
    // and doesn't swing past it.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    InputSource::SetAxis("Vertical", 0.1f);
    rt.Step();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f) << "inside the dead zone";
    InputSource::SetAxis("Vertical", -1.0f);
    InputSource::PressKey(KeyCode::W);
    rt.Step();
    // After one frame the key has eased only to 0.05, so the stick's -1 is larger. In the raw
    // reading the key counts as a full 1, which ties with the stick and wins.
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f) << "a full stick outweighs an easing key";
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f) << "equal magnitudes keep the keys";
    EXPECT_FALSE(Input::GetButtonDown("Submit")) << "a stick is no button";
}

TEST(Input, ScrollAddsUpWithinAFrameAndResetsAfterIt) {
    Runtime rt;
    InputSource::Scroll({0, 1});
    InputSource::Scroll({0.5f, 2});
    rt.Step();
    // Both scrolls are summed per component: 0 + 0.5 and 1 + 2.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.5f, 3));
    rt.Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
}

TEST(Input, UnknownNamesReadZeroAndAreLoggedOnce) {
    Runtime rt;
    LogCapture log;
    // Return is the key behind Submit, so the misspelt name reads as not pressed although the real
    // button is down.
    InputSource::PressKey(KeyCode::Return);
    rt.Step();
    EXPECT_FALSE(Input::GetButtonDown("Sumbit"));
    EXPECT_EQ(Input::GetAxis("Sumbit"), 0.0f);
    // The name is looked up once as a button and once as an axis, yet only one error is logged, so
    // both lookups share the record of names already reported.
    EXPECT_EQ(log.messages(LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("\"Sumbit\""));
}

TEST(Input, LosingFocusLetsGoOfEverythingHeld) {
    Runtime rt;
    InputSource::PressKey(KeyCode::D);
    InputSource::PressMouseButton(1);
    // A touch also acts as the left mouse button, which is why button 0 must come up later
    // although it was never pressed directly.
    InputSource::BeginTouch(3, {50, 50});
    InputSource::SetAxis("Horizontal", 1);
    rt.Step();
    InputSource::PressKey(KeyCode::Escape);  // pressed in the very frame focus goes
    Application::NotifyFocus(false);
    rt.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the finger's simulated left button";
    ASSERT_EQ(Input::touchCount(), 1);
    // The touch ends as Canceled and not Ended, so that losing focus can't be taken for a
    // deliberate lift.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // The press was queued before the focus loss, so it is still shown for one frame, and its
    // release follows in the next.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "still seen going down";
    rt.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
    // Focus is static state in Application, so it is given back for the tests that follow.
    Application::NotifyFocus(true);
}

TEST(Input, DevicesDefaultToThePlatformsUsualOnes) {
    Runtime rt;
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_FALSE(Input::mousePresent());
    Application::SetPlatform(RuntimePlatform::Linux);
    EXPECT_FALSE(Input::touchSupported());
    EXPECT_TRUE(Input::mousePresent());
    // Both values are the opposite of the Linux defaults, so they show that an explicit setting
    // overrides the platform's.
    InputSource::SetTouchSupported(true);
    InputSource::SetMousePresent(false);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_FALSE(Input::mousePresent());
    // Undoes the platform set above, which would otherwise stay in place after this test.
    Application::ResetForTests();
}

}  // namespace
