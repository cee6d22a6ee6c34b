/*
 * Plays small clips through an Animator on a simulated clock and checks the poses and events that
 * come out. A test builds clips and a controller, hands the controller to the animator, steps the
 * runtime and then reads transforms or the Journal that EventLog components write. The first frame
 * already advances a playing state, so at speed 1 the starting state stands at n/8 s in frame n. A
 * state entered through a transition starts at 0 in the frame that takes it and runs on from
 * there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "tests/engine/animation/AnimationTestSupport.h"

using namespace engine;
using quill::test::AnimationTest;
using quill::test::EventLog;
using quill::test::Journal;
using quill::test::MakeClip;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

using Mode = AnimatorConditionMode;
constexpr float kTolerance = 1e-4f;

// Reads the arm's height in Update and in LateUpdate, on either side of the animation phase.
class HeightProbe : public Behaviour {
public:
    explicit HeightProbe(Transform& target) : target_(target) {}
    void Update() override { inUpdate.push_back(target_.localPosition().y); }
    void LateUpdate() override { inLateUpdate.push_back(target_.localPosition().y); }
    std::vector<float> inUpdate, inLateUpdate;

private:
    Transform& target_;
};

TEST_F(AnimationTest, CurvesDriveChildTransformsAtTheClipTime) {
    auto wave = MakeClip("wave", 1.0f, true);
    wave->SetCurve("Body/Arm", AnimatedProperty::LocalPositionY,
                   AnimationCurve::Linear(0, 0, 1, 2));
    wave->SetCurve("Body/Arm", AnimatedProperty::LocalEulerAnglesX,
                   AnimationCurve::Linear(0, 0, 1, 80));
    wave->SetCurve("Body/Arm", AnimatedProperty::LocalScaleZ, AnimationCurve::Linear(0, 1, 1, 3));
    wave->SetCurve("Body", AnimatedProperty::LocalPositionZ, AnimationCurve::Linear(0, 0, 1, -4));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Wave", wave);
    controller->AddState("Rest");
    Transform& armT = arm.transform();
    armT.SetLocalPosition({7, 0, 0});
    // The curves write only y, pitch and z scale on the arm, so x = 7 and yaw = 30 show that the
    // other components of the same vectors survive.
    armT.SetLocalEulerAngles({0, 30, 0});
    auto& probe = knight.AddComponent<HeightProbe>(armT);
    animator.SetRuntimeAnimatorController(controller);

    // At frame 2 the clip is at 0.25 s, which gives y = 2 * 0.25, pitch = 80 * 0.25, scale = 1 + 2
    // * 0.25 and body z = -4 * 0.25.
    struct Sample {
        int frame;
        float y, pitch, scaleZ, bodyZ;
    };
    // Frame 10 is 1.25 s: the loop has wrapped to 0.25 s.
    const Sample samples[] = {
        {2, 0.5f, 20, 1.5f, -1}, {6, 1.5f, 60, 2.5f, -3}, {10, 0.5f, 20, 1.5f, -1}};
    int frame = 0;
    for (const Sample& s : samples) {
        rt.Steps(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(armT.localPosition().y, s.y, kTolerance);
        EXPECT_NEAR(armT.localEulerAngles().x, s.pitch, kTolerance);
        EXPECT_NEAR(armT.localScale().z, s.scaleZ, kTolerance);
        EXPECT_NEAR(body.transform().localPosition().z, s.bodyZ, kTolerance);
        EXPECT_FLOAT_EQ(armT.localPosition().x, 7);  // no clip drives it
        EXPECT_NEAR(armT.localEulerAngles().y, 30, kTolerance);
    }
    // Index 1 is frame 2. Update runs before the animation phase and still sees the pose of frame
    // 1, 2 * 0.125; LateUpdate runs after it and sees 2 * 0.25.
    EXPECT_NEAR(probe.inUpdate[1], 0.25f, kTolerance);
    EXPECT_NEAR(probe.inLateUpdate[1], 0.5f, kTolerance);

    // A state that leaves the arm alone puts it back at its rest pose.
    animator.Play("Rest");
    rt.Step();
    EXPECT_NEAR(armT.localPosition().y, 0, kTolerance);
    EXPECT_NEAR(armT.localEulerAngles().x, 0, kTolerance);
    EXPECT_NEAR(armT.localScale().z, 1, kTolerance);
    EXPECT_FLOAT_EQ(armT.localPosition().x, 7);
}

TEST_F(AnimationTest, CrossFadeBlendsTheTwoClipsAndRunsToItsEnd) {
    // Constant curves make each pose independent of the clip time, so a change in the arm comes
    // from the blend weight alone.
    auto pose = [](const char* name, float x, float yaw) {
        auto clip = MakeClip(name, 1.0f, true);
        clip->SetCurve("Body/Arm", AnimatedProperty::LocalPositionX,
                       AnimationCurve::Constant(0, 1, x));
        clip->SetCurve("Body/Arm", AnimatedProperty::LocalEulerAnglesY,
                       AnimationCurve::Constant(0, 1, yaw));
        return clip;
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Go");
    controller->AddTrigger("Back");
    AnimatorState& a = controller->AddState("A", pose("a", 0, 0));
    AnimatorState& b = controller->AddState("B", pose("b", 10, 90));
    AnimatorStateTransition& go = a.AddTransition(b);
    go.AddCondition(Mode::If, 0, "Go");
    go.duration = 0.5f;
    b.AddTransition(a).AddCondition(Mode::If, 0, "Back");
    animator.SetRuntimeAnimatorController(controller);
    Transform& armT = arm.transform();

    animator.SetTrigger("Go");
    // The frame that takes the trigger starts the fade at weight 0. Each later frame adds 0.125 /
    // 0.5 = 0.25, so x reaches 10 in the fifth frame and the fade ends there.
    const float expectedX[] = {0, 2.5f, 5, 7.5f, 10};
    for (int i = 0; i < 5; ++i) {
        rt.Step();
        SCOPED_TRACE(i);
        EXPECT_NEAR(armT.localPosition().x, expectedX[i], kTolerance);
        EXPECT_NEAR(armT.localEulerAngles().y, expectedX[i] * 9, 1e-3f);
        // Throughout the fade A stays the current state and B is only the next one. When B becomes
        // current, the next-state hash goes back to 0.
        EXPECT_EQ(animator.IsInTransition(), i < 4);
        EXPECT_EQ(animator.GetNextStateNameHash(), i < 4 ? Animator::StringToHash("B") : 0);
        EXPECT_TRUE(animator.IsInState(i < 4 ? "A" : "B"));
        if (i == 1) animator.SetTrigger("Back");
    }
    // The trigger set mid-fade was kept for the first frame after it.
    EXPECT_TRUE(animator.GetBool("Back"));
    rt.Step();
    EXPECT_TRUE(animator.IsInState("A"));
    EXPECT_FALSE(animator.GetBool("Back"));
}

// The events are added out of time order, yet the tests expect them sorted by time. A and B lie
// 0.02 s apart and share a frame, so their order within one frame is tested too.
std::shared_ptr<AnimationClip> Footwork(bool loop) {
    auto clip = MakeClip("footwork", 1.0f, loop);
    clip->AddEvent({0.6f, "C"});
    AnimationEvent a(0.3f, "A", 2.5f);
    a.intParameter = 3;
    a.stringParameter = "sword";
    clip->AddEvent(a);
    clip->AddEvent({0.0f, "Start"});
    clip->AddEvent({0.95f, "D"});
    clip->AddEvent({0.32f, "B"});
    return clip;
}

// A frame sends the events its clip time passes, including one exactly at the new time. At speed 1
// frame 8 lands on 1.0 s: D at 0.95 fires, then the wrap to 0 fires Start in the same frame.
// Without looping there is no wrap, so Start is not repeated and the frames after the end stay
// silent.
TEST_F(AnimationTest, EventsFireOncePerPassOverTheirTime) {
    struct Case {
        const char* label;
        bool loop;
        float speed;
        int frames;
        std::vector<std::string> expected;
    };
    // Speed 4 moves 0.5 s a frame. Speed 20 moves 2.5 s, so a single step has to send two full
    // passes in order and then Start, A and B of the third.
    const Case cases[] = {
        {"looping",
         true,
         1,
         17,
         {"1:Start", "3:A", "3:B", "5:C", "8:D", "8:Start", "11:A", "11:B", "13:C", "16:D",
          "16:Start"}},
        {"half a loop per frame",
         true,
         4,
         4,
         {"1:Start", "1:A", "1:B", "2:C", "2:D", "2:Start", "3:A", "3:B", "4:C", "4:D", "4:Start"}},
        {"several loops in one frame",
         true,
         20,
         1,
         {"1:Start", "1:A", "1:B", "1:C", "1:D", "1:Start", "1:A", "1:B", "1:C", "1:D", "1:Start",
          "1:A", "1:B"}},
        {"once through", false, 1, 17, {"1:Start", "3:A", "3:B", "5:C", "8:D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Journal journal;
        GameObject& dancer = GameObject::Create("Dancer");
        auto& log = dancer.AddComponent<EventLog>(journal);
        for (const char* name : {"Start", "A", "B", "C", "D"})
            log.Listen(name);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Dance", Footwork(c.loop));
        Animator& a = dancer.AddComponent<Animator>();
        a.SetRuntimeAnimatorController(controller);
        a.speed = c.speed;
        rt.Steps(c.frames);
        EXPECT_THAT(journal, ElementsAreArray(c.expected));
        // The log holds a reference to this pass's journal, so the dancer has to go first. Left
        // alive, it would go on animating in the next case's steps.
        Object::DestroyImmediate(dancer);
    }
}

TEST_F(AnimationTest, EventCarriesItsParametersAndReachesHandlersWithoutArguments) {
    Journal journal;
    auto& log = knight.AddComponent<EventLog>(journal);
    log.Listen("A");
    int steps = 0;
    auto& relay = knight.AddComponent<EventLog>(journal);
    // This handler takes no event argument. Nine frames reach 1.125 s, so Start arrives in frame 1
    // and again at the wrap in frame 8.
    Messages::Register(relay, "Start", [&steps] { ++steps; });
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Dance", Footwork(true));
    animator.SetRuntimeAnimatorController(controller);
    rt.Steps(9);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(log.last.functionName, "A");
    EXPECT_FLOAT_EQ(log.last.floatParameter, 2.5f);
    EXPECT_EQ(log.last.intParameter, 3);
    EXPECT_EQ(log.last.stringParameter, "sword");
}

TEST_F(AnimationTest, StateFadingOutSendsNoEvents) {
    auto swing = MakeClip("swing", 1.0f, true);
    swing->AddEvent({0.3f, "Blow"});
    auto recoil = MakeClip("recoil", 1.0f);
    recoil->AddEvent({0.2f, "Recoil"});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("IsHit");
    AnimatorState& attack = controller->AddState("Attack", swing);
    AnimatorStateTransition& t = attack.AddTransition(controller->AddState("Hit", recoil));
    t.AddCondition(Mode::If, 0, "IsHit");
    // The fade outlasts the six steps, and they are enough for the swing to pass 0.3 s, so Blow is
    // missing because of the fade and not for lack of time. The recoil is at 0 in frame 1 and
    // passes 0.2 s in frame 3, at 0.25 s.
    t.duration = 1.0f;
    Journal journal;
    auto& log = knight.AddComponent<EventLog>(journal);
    log.Listen("Blow");
    log.Listen("Recoil");
    animator.SetRuntimeAnimatorController(controller);

    animator.SetTrigger("IsHit");
    rt.Steps(6);
    EXPECT_THAT(journal, ElementsAre("3:Recoil"));
}

TEST_F(AnimationTest, DestroyedHandlersAreSkippedAndDropped) {
    auto clip = MakeClip("strike", 1.0f);
    clip->AddEvent({0.1f, "Hit"});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Strike", clip);
    Journal left, right;
    auto& gone = knight.AddComponent<EventLog>(left);
    auto& kept = knight.AddComponent<EventLog>(right);
    gone.Listen("Hit");
    kept.Listen("Hit");
    animator.SetRuntimeAnimatorController(controller);

    Object::DestroyImmediate(gone);
    rt.Step();
    EXPECT_TRUE(left.empty());
    EXPECT_THAT(right, ElementsAre("1:Hit"));
    // Both components registered, so a count of 1 shows that the destroyed one's entry was removed
    // and not merely passed over.
    EXPECT_EQ(Messages::HandlerCount(knight), 1);
}

// Destroys its whole object from inside an event handler.
class SelfDestruct : public Behaviour {
public:
    void Awake() override {
        // This runs while the animator is still sending the frame's events, so the animator
        // disappears in the middle of its own step.
        Messages::Register(*this, "Die", [this] { Object::DestroyImmediate(gameObject()); });
    }
};

TEST_F(AnimationTest, HandlerThatDestroysItsObjectEndsThatAnimatorsStepOnly) {
    auto doomed = MakeClip("doomed", 1.0f);
    doomed->AddEvent({0.1f, "Die"});
    // Both events fall in frame 1. On the knight, Die comes first and destroys the object, so its
    // Hit must not arrive. The witness has no handler for Die and gets Hit as usual, which makes
    // the single journal entry its own.
    doomed->AddEvent({0.11f, "Hit"});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Doomed", doomed);
    Journal journal;
    knight.AddComponent<SelfDestruct>();
    knight.AddComponent<EventLog>(journal).Listen("Hit");
    animator.SetRuntimeAnimatorController(controller);
    GameObject& witness = GameObject::Create("Witness");
    witness.AddComponent<EventLog>(journal).Listen("Hit");
    witness.AddComponent<Animator>().SetRuntimeAnimatorController(controller);
    // The fixture's plain reference must not be used once the step has destroyed the knight; the
    // Ref can still be asked and then tests false.
    const Ref<GameObject> victim(knight);

    rt.Step();
    EXPECT_FALSE(victim);
    EXPECT_THAT(journal, ElementsAre("1:Hit"));
}

}  // namespace
