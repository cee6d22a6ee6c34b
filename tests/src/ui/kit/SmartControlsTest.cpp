/*
 * Drives buttons and toggles by touch in a stepped scene and counts which taps come through as
 * clicks, flips or choices. A test puts touches into InputSource, directly or through Tap, steps
 * the frames that deliver them, and reads the counters and lists that its handlers filled. The
 * fixtures build on one another: SmartControls times taps against the game clock, Holding keeps a
 * finger down on a repeating button, and OneChoice adds a running game whose blocker is shared by
 * two buttons. Handlers are attached before the first touch, and clicks land on frame boundaries,
 * so expected times allow for a frame or for rounding.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/math/Color.h"
#include "engine/ui/ColorBlock.h"
#include "src/core/Core.h"
#include "src/game/GameBehaviour.h"
#include "src/game/GameController.h"
#include "src/ui/kit/SmartButton.h"
#include "src/ui/kit/SmartButtonHoldable.h"
#include "src/ui/kit/SmartToggle.h"
#include "tests/src/ui/kit/KitScene.h"
#include "tests/support/LocalClock.h"
#include "tests/support/TestSupport.h"

namespace Quillmere {
namespace {

using engine::InputSource;
using engine::Time;
using engine::Vector2;
using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 60;
const Vector2 kLeft{180, 640};
const Vector2 kRight{540, 640};

// Gives the tests a tap whose release, the moment that counts as the click, can be placed at a
// chosen time.
struct SmartControls : quill::test::KitScene {
    // Taps so that the finger lifts, and the control clicks, `seconds` after `since`.
    void TapReleasingAt(Vector2 at, float since, float seconds) {
        // The tap itself uses up the last two frames, so the wait stops two frames early. The 1e-4
        // keeps float rounding from adding a whole extra frame. If the moment has already gone by,
        // the loop does not run and the tap starts at once.
        while (Time::time() + 2 * kFrame < since + seconds - 1e-4f)
            rt.Step();
        Tap(at);
    }
};

// The delay counts from the last taken tap, not from the last tap. With a delay of 0.5 and taps at
// 0, 0.3 and 0.6, the third is 0.3 s after the refused one but 0.6 s after the taken one, so two
// are taken.
struct RepeatCase {
    float delay;
    std::vector<float> taps;  // seconds after the first
    int taken;
};

TEST_F(SmartControls, ATapSoonerThanTheDelayAfterATakenOneIsRefused) {
    const RepeatCase cases[] = {
        {0.5f, {0.0f, 0.3f, 0.6f}, 2},  // the third comes 0.6 s after the first
        {0.5f, {0.0f, 0.3f, 0.45f}, 1}, {0.5f, {0.0f, 0.55f}, 2},
        {0.2f, {0.0f, 0.3f}, 2},        {0.0f, {0.0f, kFrame * 2}, 2},
    };
    for (const RepeatCase& c : cases) {
        SmartButton& button = Control<SmartButton>("button", kLeft);
        SmartToggle& toggle = Control<SmartToggle>("toggle", kRight);
        // One delay for both controls lets a single expected count serve for clicks and flips.
        button.core.delayInteraction = toggle.core.delayInteraction = c.delay;
        int clicks = 0;
        button.onClick += [&] { ++clicks; };
        int flips = 0;
        toggle.onValueChanged += [&](bool) { ++flips; };
        rt.Step();

        // This is the earliest moment at which a tap begun now can lift, so a tap at 0 needs no
        // waiting.
        const float first = Time::time() + 2 * kFrame;
        for (float at : c.taps) {
            TapReleasingAt(kLeft, first, at);
            // The toggle's tap fills the two frames after the button's, so both controls see the
            // same gaps between their own taps.
            TapReleasingAt(kRight, first, at + 2 * kFrame);
        }
        EXPECT_EQ(clicks, c.taken) << "delay " << c.delay << ", last tap " << c.taps.back();
        EXPECT_EQ(flips, c.taken) << "delay " << c.delay << ", last tap " << c.taps.back();
        // The toggle starts off and turns over with each taken tap: one leaves it on, two bring it
        // back to off.
        EXPECT_EQ(toggle.isOn(), c.taken % 2 == 1);
        // The next case puts new controls in the same two places, so the old ones must be gone or
        // they would compete for its touches. Their handlers also refer to counters that end with
        // this pass.
        engine::Object::DestroyImmediate(button.gameObject());
        engine::Object::DestroyImmediate(toggle.gameObject());
        rt.StepSeconds(1.0);
    }
}

TEST_F(SmartControls, ARefusedTapStartsNoBlockAndANonInteractableControlTakesNothing) {
    SmartButton& button = Control<SmartButton>("button", kLeft);
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    rt.Step();
    const float first = Time::time() + 2 * kFrame;
    TapReleasingAt(kLeft, first, 0.0f);
    TapReleasingAt(kLeft, first, 0.45f);
    // Had the tap at 0.45 s restarted the half-second block, it would hold until 0.95 s and this
    // tap would be refused.
    TapReleasingAt(kLeft, first, 0.55f);
    EXPECT_EQ(clicks, 2) << "the refused tap at 0.45 s does not push the block on";

    button.SetInteractable(false);
    // A second is enough for the block of the last click to run out, so the next refusal can come
    // only from the button being non-interactable.
    rt.StepSeconds(1.0);
    Tap(kLeft);
    EXPECT_EQ(clicks, 2);
    button.SetInteractable(true);
    // Clearing the block leaves nothing but the interactable flag to decide the next tap.
    button.core.ResetInteraction();
    Tap(kLeft);
    EXPECT_EQ(clicks, 3);
    // A running block is not replaced or lengthened from code: the call reports Failed, and
    // succeeds after a reset.
    EXPECT_EQ(button.BlockInteraction(5.0f), SmartCore::BlockResult::Failed)
        << "the click just taken blocks";
    button.core.ResetInteraction();
    EXPECT_EQ(button.BlockInteraction(5.0f), SmartCore::BlockResult::Succeeded);
    // One second is past the default delay but well within the five asked for, so a refusal here
    // shows that the requested length is the one in force.
    rt.StepSeconds(1.0);
    Tap(kLeft);
    EXPECT_EQ(clicks, 3) << "a block set from code holds off taps too";
}

TEST_F(SmartControls, OnAStoppedClockOnlyControlsTimedOnUnscaledTimeTakeALaterTap) {
    SmartButton& scaled = Control<SmartButton>("scaled", kLeft);
    SmartToggle& unscaled = Control<SmartToggle>("unscaled", kRight);
    // The button keeps its default timing by scaled time, so the two controls differ only in the
    // clock that ends their blocks.
    unscaled.core.useUnscaledTime = true;
    int clicks = 0;
    scaled.onClick += [&] { ++clicks; };
    int flips = 0;
    unscaled.onValueChanged += [&](bool) { ++flips; };
    rt.Step();
    Time::SetTimeScale(0);
    for (int tap = 0; tap < 3; ++tap) {
        Tap(kLeft);
        Tap(kRight);
        // Stepping 0.6 s outlasts the half-second delay on unscaled time, while scaled time does
        // not move at all.
        rt.StepSeconds(0.6);
    }
    // The scale is set through a static call rather than on an object of this test, so it is put
    // back before the checks.
    Time::SetTimeScale(1);
    EXPECT_EQ(clicks, 1) << "game time stood still: the first tap's block never ran out";
    EXPECT_EQ(flips, 3);
}

// The two switches act separately: useEvents governs the named state events, and the transition
// governs the tints. Where both are on, a state's event comes before its tint.
struct StateCase {
    bool useEvents;
    engine::Selectable::Transition transition;
    std::vector<std::string> onTap;  // the finger comes onto the button, then presses it
    std::vector<std::string> onDisable;
};

TEST_F(SmartControls, StateChangesReachTheCoreAsEventsAndTints) {
    engine::ColorBlock colors;
    colors.pressedColor = engine::Color(0.25f, 0.25f, 0.25f, 1);
    colors.disabledColor = engine::Color(0.5f, 0, 0, 0.5f);
    // Turns a tint back into the state it belongs to. The first match wins, so two states sharing
    // a colour would both be reported under the earlier name.
    const auto named = [&](const engine::Color& c) -> std::string {
        if (c == colors.pressedColor) return "tint pressed";
        if (c == colors.disabledColor) return "tint disabled";
        if (c == colors.normalColor) return "tint normal";
        if (c == colors.highlightedColor) return "tint highlighted";
        return "tint other";
    };
    using T = engine::Selectable::Transition;
    const StateCase cases[] = {
        {true,
         T::ColorTint,
         {"highlighted", "tint highlighted", "pressed", "tint pressed"},
         {"disabled", "tint disabled"}},
        {false, T::ColorTint, {"tint highlighted", "tint pressed"}, {"tint disabled"}},
        {true, T::None, {"highlighted", "pressed"}, {"disabled"}},
    };
    for (const StateCase& c : cases) {
        SmartButton& button = Control<SmartButton>("button", kLeft);
        button.SetColors(colors);
        button.SetTransition(c.transition);
        button.core.useEvents = c.useEvents;
        std::vector<std::string> seen;
        button.core.onNormal += [&] { seen.push_back("normal"); };
        button.core.onHighlighted += [&] { seen.push_back("highlighted"); };
        button.core.onPressed += [&] { seen.push_back("pressed"); };
        button.core.onDisabled += [&] { seen.push_back("disabled"); };
        button.core.onColorTint += [&](engine::Color color) { seen.push_back(named(color)); };
        rt.Step();

        InputSource::BeginTouch(0, kLeft);
        // Drops whatever the setup and the first frame reported. The touch is delivered by the
        // next step, which brings both the highlighted and the pressed state.
        seen.clear();
        rt.Step();
        EXPECT_EQ(seen, c.onTap) << c.useEvents;
        InputSource::EndTouch(0, kLeft);
        rt.Step();
        // The release has its own state changes, which are dropped here. Disabling is then checked
        // without a step, because it has to report at once.
        seen.clear();
        button.SetInteractable(false);
        EXPECT_EQ(seen, c.onDisable) << c.useEvents;
        engine::Object::DestroyImmediate(button.gameObject());
    }
}

// Holding the button down, with the default intervals and delay.
struct Holding : SmartControls {
    SmartButtonHoldable& button = Control<SmartButtonHoldable>("plus", kLeft);
    std::vector<float> clicks;  // seconds after the press

    float pressedAt = 0;
    Holding() {
        button.onClick += [this] { clicks.push_back(Time::time() - pressedAt); };
        rt.StepSeconds(0.5);
    }
    void Press() {
        InputSource::BeginTouch(0, kLeft);
        rt.Step();
        // Read after the step, because that is the frame in which the button sees the finger. A
        // click raised during the step itself would be measured from the previous press.
        pressedAt = Time::time();
    }
    void Release(Vector2 at = kLeft) {
        InputSource::EndTouch(0, at);
        rt.Step();
    }
};

TEST_F(Holding, RepeatsStartAfterTheFirstStepAndPassTheBlockOnceInHalfASecond) {
    Press();
    StepTo(pressedAt, 1.0f);
    Release();
    // The first step marks the press; the first repeat follows 0.15 s later and is taken; the
    // repeats after it (0.10, 0.05, then every 0.02 s) are refused until half a second has
    // passed; the click of the release comes within the second block and is refused too.
    ASSERT_EQ(clicks.size(), 2u);
    // Clicks fall on frames, so a repeat due at 0.15 s may come up to one frame late. A third
    // click could not come before about 0.15 + 0.5 + 0.5 = 1.15 s, after the finger has lifted.
    EXPECT_NEAR(clicks[0], 0.15f, kFrame + 1e-4f);
    EXPECT_GE(clicks[1] - clicks[0], 0.5f - 1e-4f);
    EXPECT_LE(clicks[1] - clicks[0], 0.5f + 0.02f + kFrame);
    EXPECT_FALSE(button.isPressing);
    EXPECT_EQ(button.storedEvent(), nullptr);
    // The interval shrinks while the button is held, so it has to be back at its starting value
    // for the next press to begin slowly.
    EXPECT_EQ(button.currentInterval, button.triggerInterval);
}

TEST_F(Holding, AShortTapClicksOnceOnItsRelease) {
    Press();
    rt.Steps(3);
    Release();
    EXPECT_EQ(clicks.size(), 1u);
    // Three held frames and the release make four, about 0.067 s. That is short of the first
    // repeat at 0.15 s, so the click is the release's own.
    EXPECT_NEAR(clicks[0], 4 * kFrame, 1e-4f);
}

TEST_F(Holding, SlidingOffOrSwitchingTheButtonOffEndsTheRepeats) {
    Press();
    StepTo(pressedAt, 0.3f);
    ASSERT_EQ(clicks.size(), 1u);
    InputSource::MoveTouch(0, {kLeft.x, kLeft.y + 400});
    rt.Step();
    EXPECT_FALSE(button.isPressing) << "the finger left the button";
    // The block of the click near 0.15 s ends by about 0.65 s, so a repeat still running would
    // show up well before 1.5 s.
    StepTo(pressedAt, 1.5f);
    Release({kLeft.x, kLeft.y + 400});
    EXPECT_EQ(clicks.size(), 1u);

    rt.StepSeconds(1.0);
    clicks.clear();
    Press();
    // Two frames are too few for the first repeat, so the list is still empty when the object goes
    // off. The finger stays down until the end of the test.
    rt.Steps(2);
    button.gameObject().SetActive(false);
    rt.Step();
    button.gameObject().SetActive(true);
    StepTo(pressedAt, 1.5f);
    EXPECT_THAT(clicks, ::testing::IsEmpty()) << "no repeats without a press after coming back";
    Release();
}

// A running game whose interaction blocker the input module consults, and a screen with two
// choices: choosing one blocks UI presses, as the game's screens do.
struct ChoiceScreen : GameBehaviour {
    std::vector<std::string> chosen;
    void OnInitialize() override {}
    void Choose(const char* what) {
        // Each button's own delay covers just that button. This block is what stops a tap on the
        // other one.
        BlockInteractionGenericButton();
        chosen.emplace_back(what);
    }
};

// A separate base listed first in OneChoice, so that the clock and the data folder are built
// before the scene and outlive it.
struct NetworkClock {
    quill::test::LocalClock clock;
    quill::test::TempDir data;
};

struct OneChoice : NetworkClock, SmartControls {
    Core core;
    GameController& controller =
        engine::GameObject::Create("GameController").AddComponent<GameController>();
    ChoiceScreen& screen = engine::GameObject::Create("screen").AddComponent<ChoiceScreen>();
    SmartButton& left = Control<SmartButton>("left", kLeft);
    SmartButton& right = Control<SmartButton>("right", kRight);

    // The data path and the controller's input module are set before the core initializes, and the
    // network time is adopted after that. The step at the end lets the first frame pass before a
    // test touches anything.
    OneChoice() {
        engine::Application::SetPersistentDataPath(data.str());
        controller.quillputModule = &module;
        controller.AddRestartListener(&screen);
        left.onClick += [this] { screen.Choose("left"); };
        right.onClick += [this] { screen.Choose("right"); };
        core.Initialize();
        clock.AdoptNetworkTime(rt);
        rt.Step();
    }
    // Quits the core while the scene, the clock and the data folder still exist, since members and
    // bases are destroyed after this body has run.
    ~OneChoice() override { core.OnQuit(); }
};

TEST_F(OneChoice, TwoCardsTappedInOneFrameGiveOneChoice) {
    ASSERT_TRUE(controller.IsRunning());
    InputSource::BeginTouch(0, kLeft);
    // Two touch ids put both fingers down and up in the same frames, so neither button's own delay
    // can decide the outcome. The left choice is made first and blocks the right.
    InputSource::BeginTouch(1, kRight);
    rt.Step();
    InputSource::EndTouch(0, kLeft);
    InputSource::EndTouch(1, kRight);
    rt.Step();
    EXPECT_THAT(screen.chosen, ElementsAre("left"));

    rt.StepSeconds(1.0);
    InputSource::BeginTouch(1, kRight);
    rt.Step();
    InputSource::EndTouch(1, kRight);
    rt.Step();
    EXPECT_THAT(screen.chosen, ElementsAre("left", "right")) << "the block has run out";
}

TEST_F(OneChoice, ADoubleTapOnACardGivesOneChoice) {
    Tap(kLeft);
    Tap(kLeft);
    EXPECT_THAT(screen.chosen, ElementsAre("left"));
    // The blocker's clock moves in whole seconds, so its half-second block ends within a second.
    rt.StepSeconds(1.1);
    Tap(kLeft);
    EXPECT_THAT(screen.chosen, ElementsAre("left", "left"));
}

}  // namespace
}  // namespace Quillmere
