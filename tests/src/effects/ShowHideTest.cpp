/*
 * Tests the small components that show, hide, scale, turn or pulse the object they sit on. Each
 * test builds its objects in the scene, calls a component directly and then steps the runtime, a
 * quarter of a second a frame. What matters in many of them is when an effect takes hold: at once,
 * at the first step, or at the end of the frame. Two probe components record what the object's
 * final state alone would not tell, namely whether it was still shown late in a frame and how
 * often it was enabled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "src/effects/AnimateMe.h"
#include "src/effects/AnimationEvent.h"
#include "src/effects/HideMe.h"
#include "src/effects/PulseEffect.h"
#include "src/effects/RandomRotation.h"
#include "src/effects/RotateMe.h"
#include "src/effects/Scaler.h"
#include "src/effects/ShowMe.h"
#include "src/effects/ShowMeMore.h"
#include "tests/src/effects/EffectsScene.h"

using namespace engine;
using namespace Quillmere;
using quill::test::EffectsScene;
using ::testing::ElementsAre;

namespace {

// Notes in LateUpdate, the last step before drawing, whether its subject is still shown.
class SeenLate : public Behaviour {
public:
    Ref<GameObject> subject;
    std::vector<bool> shown;
    // A subject that has been destroyed counts as not shown, because the reference is tested
    // before it is used.
    void LateUpdate() override { shown.push_back(subject && subject->activeSelf()); }
};

// Counts how often its object is shown.
class EnableCount : public Behaviour {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

using ShowHideTest = EffectsScene;

TEST_F(ShowHideTest, HideMeHidesAtCreationUnlessToldNotAndAtTheEndOfTheFrameItIsSwitchedOff) {
    GameObject& hidden = Make("Hint");
    // The object is already active here, so the component wakes, and hides it, inside
    // AddComponent; there is no moment to change onAwake first.
    hidden.AddComponent<HideMe>();
    EXPECT_FALSE(hidden.activeSelf());

    // Inside a prefab's builder the component has not woken yet, so onAwake can still be switched
    // off in time.
    rt.RegisterPrefab("Banner", [](GameObject& go) { go.AddComponent<HideMe>().onAwake = false; });
    GameObject* banner = Object::Instantiate(Prefab("Banner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());

    auto& late = Make("Watcher").AddComponent<SeenLate>();
    late.subject = banner;
    rt.Step();
    banner->GetComponent<HideMe>()->SetEnabled(false);
    rt.Step();
    // Still drawn in the frame it was switched off in, gone after it.
    EXPECT_THAT(late.shown, ElementsAre(true, true));
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(ShowHideTest, AnimateMeRestartsAndPlaysItsClipsAndHidesWhenSwitchedOff) {
    GameObject& popup = Make("Popup");
    auto grow = std::make_shared<AnimationClip>("grow", 1.0f);
    // The value equals the clip's time in seconds, so the scale read below shows directly how far
    // the clip has played: two frames give 0.5.
    grow->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 0, 1, 1));
    auto spin = std::make_shared<AnimationClip>("spin", 1.0f);
    spin->SetCurve("", AnimatedProperty::LocalEulerAnglesZ, AnimationCurve::Linear(0, 0, 1, 90));
    auto& player = popup.AddComponent<Animation>();
    player.AddClip(spin);
    player.clip = grow;
    auto& animateMe = popup.AddComponent<AnimateMe>();
    animateMe.animate = &player;

    player.Play();
    rt.Steps(2);
    EXPECT_NEAR(popup.transform().localScale().x, 0.5f, 1e-4f);
    animateMe.RestartAnimation();
    rt.Step();
    // One frame from the beginning gives 0.25; had the clip merely gone on, it would stand at
    // 0.75.
    EXPECT_NEAR(popup.transform().localScale().x, 0.25f, 1e-4f);

    animateMe.Play("spin");
    rt.Steps(2);
    // Half of the one-second clip has played, so the angle is half of 90 degrees.
    EXPECT_NEAR(popup.transform().localEulerAngles().z, 45.0f, 1e-2f);

    animateMe.SetEnabled(false);
    // Switching off only asks for the hiding; the object stays active until the frame is over.
    EXPECT_TRUE(popup.activeSelf());
    rt.Step();
    EXPECT_FALSE(popup.activeSelf());

    // Hidden, then restarted: shown again.
    animateMe.SetEnabled(true);
    animateMe.RestartAnimation();
    EXPECT_TRUE(popup.activeSelf());
    animateMe.hideOnDisable = false;
    animateMe.SetEnabled(false);
    rt.Step();
    EXPECT_TRUE(popup.activeSelf());
}

TEST_F(ShowHideTest, ShowMeShowsAtAPointAndShowMeMoreByCount) {
    GameObject& marker = Make("Marker");
    marker.SetActive(false);
    marker.AddComponent<ShowMe>().ShowAt({1, 2, 3});
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_EQ(marker.transform().position(), Vector3(1, 2, 3));

    auto& stars = Make("Stars").AddComponent<ShowMeMore>();
    GameObject* star[3];
    for (int i = 0; i < 3; ++i) {
        star[i] = &Make("Star" + std::to_string(i));
        // The number is the count from which the star is shown: 1, 2 and 3.
        stars.handle.push_back({Ref<Transform>(&star[i]->transform()), i + 1});
    }
    struct Case {
        int count;
        bool shown[3];
    };
    // The order matters: going from 3 to 2 checks that a star is hidden again, and a negative
    // count must act like 0.
    const Case cases[] = {{0, {false, false, false}},
                          {1, {true, false, false}},
                          {3, {true, true, true}},
                          {2, {true, true, false}},
                          {-4, {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        stars.SetVisible(c.count);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(star[i]->activeSelf(), c.shown[i]) << i;
    }
    // A single entry can be judged by itself: 5 is at least its threshold of 1, so the star hidden
    // by the last case comes back.
    stars.handle[0].Handle(5);
    EXPECT_TRUE(star[0]->activeSelf());
}

TEST_F(ShowHideTest, ScalerSetsItsScaleAndRestartsWhatPlaysOnShowingUnlessAskedNot) {
    GameObject& go = Make("Pickup");
    // Added before the scaler is used, so it counts one enable for its own creation and one for
    // each time the object is switched off and on.
    auto& count = go.AddComponent<EnableCount>();
    auto& scaler = go.AddComponent<Scaler>();
    scaler.baseScale = {1, 2, 3};
    scaler.offset = {0.5f, 0, 0};
    scaler.SetScale(2);
    // Base times scale plus offset: (1, 2, 3) * 2 + (0.5, 0, 0).
    EXPECT_EQ(go.transform().localScale(), Vector3(2.5f, 4, 6));
    EXPECT_EQ(count.enables, 2);
    scaler.SetScaleNoVis(1);
    EXPECT_EQ(go.transform().localScale(), Vector3(1.5f, 2, 3));
    EXPECT_EQ(count.enables, 2);
}

TEST_F(ShowHideTest, AnimationEventRelaysTheClipsEventsAndCloseHides) {
    GameObject& dialog = Make("Dialog");
    auto& relay = dialog.AddComponent<Quillmere::AnimationEvent>();
    std::vector<std::string> heard;
    relay.eventA.AddListener([&] { heard.push_back("A"); });
    relay.eventC.AddListener([&] { heard.push_back("C"); });
    // The listener looks at the dialog while it runs, which proves that onClose is raised before
    // the object is hidden.
    relay.onClose.AddListener([&] { heard.push_back(dialog.activeSelf() ? "close:shown" : "x"); });
    auto clip = std::make_shared<AnimationClip>("intro", 1.0f);
    // The clip names its events by text and the component on the same object answers to those
    // names. The times fall on the first three frames, so four steps cover them.
    clip->AddEvent({0.25f, "EventA"});
    clip->AddEvent({0.5f, "EventC"});
    clip->AddEvent({0.75f, "Close"});
    dialog.AddComponent<Animation>().clip = clip;
    dialog.GetComponent<Animation>()->Play();
    rt.Steps(4);
    EXPECT_THAT(heard, ElementsAre("A", "C", "close:shown"));
    EXPECT_FALSE(dialog.activeSelf());
}

TEST_F(ShowHideTest, RotateMeTurnsItsOwnOrANamedTransform) {
    GameObject& needle = Make("Needle");
    auto& rotate = needle.AddComponent<RotateMe>();
    rotate.axis = Vector3::forward;
    rotate.SetAngle(90);
    // With no transform named, the component turns its own object; a quarter turn about forward
    // takes up to left.
    EXPECT_LT(Vector3::Distance(needle.transform().up(), Vector3::left), 1e-4f);

    // The arrow hangs under the needle, which is already turned, so the check below also shows
    // that the look direction is taken in world space.
    GameObject& arrow = Make("Arrow", {}, &needle.transform());
    rotate.rotate = &arrow.transform();
    rotate.SetLookdir(Vector3::right);
    EXPECT_LT(Vector3::Distance(arrow.transform().forward(), Vector3::right), 1e-4f);
}

TEST_F(ShowHideTest, RandomRotationTurnsAtStartOnlyWhenAsked) {
    Random::InitState(7);
    GameObject& still = Make("Still");
    still.AddComponent<RandomRotation>();
    GameObject& debris = Make("Debris");
    debris.AddComponent<RandomRotation>().atStart = true;
    // The turn happens in Start, which runs with the first step and not when the component is
    // added.
    rt.Step();
    EXPECT_EQ(still.transform().rotation(), Quaternion::identity);
    const Quaternion first = debris.transform().rotation();
    EXPECT_NE(first, Quaternion::identity);
    debris.GetComponent<RandomRotation>()->RotateNow();
    EXPECT_NE(debris.transform().rotation(), first);
}

TEST_F(ShowHideTest, PulseSwellsAlongItsCurveOnceOrInALoopAndIgnoresPulsesWhileItRuns) {
    GameObject& glow = Make("Glow");
    auto& pulse = glow.AddComponent<PulseEffect>();
    // With this curve the scale is animationScale * (1 + progress): 2 at the start and 3 halfway.
    pulse.pulseCurve = AnimationCurve::Linear(0, 0, 1, 1);
    pulse.animationScale = 2;
    pulse.animationSpeed = 2;  // half a pulse a frame
    pulse.Pulse();
    EXPECT_NEAR(glow.transform().localScale().y, 2.0f, 1e-4f);
    // Had it begun anew, the next frame would show progress 0.5 all the same, but the pulse would
    // not be over after two frames from the first call only if time had been lost; the checks that
    // follow hold the first pulse to its two frames.
    pulse.Pulse();  // ignored: the first goes on
    rt.Step();
    EXPECT_NEAR(glow.transform().localScale().y, 3.0f, 1e-4f);
    rt.Step();
    EXPECT_FALSE(pulse.IsPulsing());

    pulse.loop = true;
    pulse.Pulse();
    rt.Steps(4);  // 2, 3, then round again: 2, 3, 2
    EXPECT_TRUE(pulse.IsPulsing());
    EXPECT_NEAR(glow.transform().localScale().y, 2.0f, 1e-4f);

    // Hidden mid-pulse, the pulse is over; shown again, it pulses again.
    glow.SetActive(false);
    EXPECT_FALSE(pulse.IsPulsing());
    // The refused call must not be kept for later either, so the object is shown again and still
    // does not pulse.
    pulse.Pulse();  // refused while hidden
    glow.SetActive(true);
    EXPECT_FALSE(pulse.IsPulsing());
    pulse.loop = false;
    pulse.Pulse();
    EXPECT_TRUE(pulse.IsPulsing());
}

}  // namespace
