/*
 * Steps a simulated clock in frames of 1/8 s and checks what a clip player does to transforms and
 * events on each frame. Clips are built in code, added to a player on the door and played by name
 * or as the default clip. Curves drive the object at their path below the player, an empty path
 * being the door itself. Events reach an EventLog on the same object, which writes them to the
 * journal with their frame number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/math/AnimationCurve.h"
#include "tests/engine/animation/AnimationTestSupport.h"

using namespace engine;
using quill::test::EventLog;
using quill::test::Journal;
using quill::test::MakeClip;
using ::testing::ElementsAre;

namespace {

constexpr double kFrame = 0.125;
constexpr float kTolerance = 1e-4f;

struct ClipPlayer : ::testing::Test {
    Journal journal;  // outlives the runtime
    Runtime rt{RuntimeOptions{ClockMode::Simulated, kFrame}};
    // Declared after rt because members are initialised in order, and the objects are created in a
    // running runtime.
    GameObject& door = GameObject::Create("Door");
    GameObject& panel = GameObject::Create("Panel", &door.transform());
};

TEST_F(ClipPlayer, PlaysANamedClipOnItsCurvesAndHoldsTheEndOfOneThatDoesNotLoop) {
    auto open = MakeClip("open", 0.5f);
    open->SetCurve("Panel", AnimatedProperty::LocalPositionY,
                   AnimationCurve::Linear(0, 0, 0.5f, 2));
    open->SetCurve("Panel", AnimatedProperty::LocalEulerAnglesY,
                   AnimationCurve::Linear(0, 0, 0.5f, 90));
    panel.transform().SetLocalPosition({3, 0, 0});
    auto& player = door.AddComponent<Animation>();
    player.AddClip(open);
    rt.Step();
    EXPECT_FALSE(player.isPlaying());

    ASSERT_TRUE(player.Play("open"));
    EXPECT_TRUE(player.IsPlaying("open"));
    // The curve climbs 4 units a second, so 0.5 a frame. The clip's 0.5 s is over after four
    // frames; the fifth must hold 2.
    const float expectedY[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.0f};
    for (float y : expectedY) {
        rt.Step();
        EXPECT_NEAR(panel.transform().localPosition().y, y, kTolerance);
    }
    // The axis no curve drives is left alone, and the end pose stays.
    EXPECT_NEAR(panel.transform().localPosition().x, 3.0f, kTolerance);
    EXPECT_NEAR(panel.transform().localEulerAngles().y, 90.0f, 1e-2f);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayer, RewindStartsTheClipOverWithItsEventsAndPlaysByDefaultWhenEnabled) {
    auto pulse = MakeClip("pulse", 1.0f, true);
    pulse->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 3));
    pulse->AddEvent({0.0f, "Began"});
    pulse->AddEvent({0.5f, "Half"});
    auto& log = door.AddComponent<EventLog>(journal);
    log.Listen("Began");
    log.Listen("Half");
    auto& player = door.AddComponent<Animation>();
    player.clip = pulse;  // set after the player was enabled: nothing plays yet
    rt.Steps(2);
    EXPECT_TRUE(journal.empty());

    // Re-enabling starts the default clip. Two frames have passed, so time 0 is crossed in frame
    // 3, 0.5 s is reached in frame 6 and the loop wraps in frame 10. Ten frames end at 0.25 s into
    // the second round: scale 1 + 2 x 0.25 = 1.5.
    door.SetActive(false);
    door.SetActive(true);
    rt.Steps(10);  // 1.25 s of a looping clip
    EXPECT_THAT(journal, ElementsAre("3:Began", "6:Half", "10:Began"));
    EXPECT_NEAR(door.transform().localScale().x, 1.5f, kTolerance);

    journal.clear();
    player.Rewind();
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("13:Began"));
    EXPECT_NEAR(door.transform().localScale().x, 1.25f, kTolerance);

    player.Stop();
    // Four more frames would have passed "Half" at 0.5 s, so the unchanged journal and scale show
    // that Stop froze both without resetting the pose.
    rt.Steps(4);
    EXPECT_NEAR(door.transform().localScale().x, 1.25f, kTolerance);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ClipPlayer, UnknownNamesAreRefusedAndLogged) {
    LogCapture capture;
    auto& player = door.AddComponent<Animation>();
    player.AddClip(MakeClip("wave", 1.0f));
    EXPECT_FALSE(player.Play("jump"));
    EXPECT_FALSE(player.Play());  // no default clip
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(capture.Contains("no clip named 'jump'"));
    EXPECT_NE(player.GetClip("wave"), nullptr);
}

}  // namespace
