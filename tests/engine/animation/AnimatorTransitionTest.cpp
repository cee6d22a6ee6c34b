/*
 * Checks how an Animator chooses and times its states: conditions, exit times, triggers, any-state
 * transitions, playback speed and what survives disabling. A test builds a controller, gives it to
 * an animator, sets parameters and steps the simulated clock, and the step acts on the values it
 * finds. Assigning a controller again starts the animator over, which lets several tests run many
 * cases on one animator. Frames last 0.125 s, and a state entered by a transition stands at 0 in
 * the frame that enters it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "tests/engine/animation/AnimationTestSupport.h"

using namespace engine;
using quill::test::AnimationTest;
using quill::test::MakeClip;

namespace {

// The hash is a signed int, so a result with the top bit set, such as 0xe40c292c for "a", comes
// out negative. The last name contains bytes above 0x7f, which must enter the hash as unsigned
// values; sign extension would flip the upper bits and change the result.
TEST(AnimatorHashTest, StringToHashIsThirtyTwoBitFnv1a) {
    struct Case {
        const char* name;
        int hash;
    };
    // Reference values of FNV-1a (32 bit), read as signed.
    const Case cases[] = {
        {"", static_cast<int>(0x811c9dc5u)},
        {"a", static_cast<int>(0xe40c292cu)},
        {"foobar", static_cast<int>(0xbf9cf968u)},
        {"IsKilled", 917642944},
        {"AutoAttack", -1785190846},
        {"AutoAttackSpeed", -280156107},
        {"Dodge", -182004112},
        {"\xc3\x84rger", 686754118},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Animator::StringToHash(c.name), c.hash) << c.name;
    }
    // The hash must also work in a constant expression, so that names can be hashed at compile
    // time.
    static_assert(Animator::StringToHash("a") == static_cast<int>(0xe40c292cu));
}

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// One kind of condition on a parameter "p", with one setter that must block the transition and one
// that must allow it. Blocking values sit on the boundary where there is one: 0.5 is neither
// greater nor less than a threshold of 0.5, and 3 is not greater than 3.
struct ConditionCase {
    const char* label;
    Type type;
    Mode mode;
    float threshold;
    std::function<void(Animator&)> fail;
    std::function<void(Animator&)> pass;
};

TEST_F(AnimationTest, EachConditionKindTakesItsTransitionOnTheRightFrame) {
    const ConditionCase cases[] = {
        {"float greater", Type::Float, Mode::Greater, 0.5f,
         [](Animator& a) { a.SetFloat("p", 0.5f); }, [](Animator& a) { a.SetFloat("p", 0.6f); }},
        {"float less", Type::Float, Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("p", 0.5f); },
         [](Animator& a) { a.SetFloat("p", 0.4f); }},
        {"int equals", Type::Int, Mode::Equals, 3, [](Animator& a) { a.SetInteger("p", 2); },
         [](Animator& a) { a.SetInteger("p", 3); }},
        {"int not equal", Type::Int, Mode::NotEqual, 0, [](Animator& a) { a.SetInteger("p", 0); },
         [](Animator& a) { a.SetInteger("p", -1); }},
        {"int greater", Type::Int, Mode::Greater, 3, [](Animator& a) { a.SetInteger("p", 3); },
         [](Animator& a) { a.SetInteger("p", 4); }},
        {"int less", Type::Int, Mode::Less, 3, [](Animator& a) { a.SetInteger("p", 3); },
         [](Animator& a) { a.SetInteger("p", 2); }},
        {"bool true", Type::Bool, Mode::If, 0, [](Animator& a) { a.SetBool("p", false); },
         [](Animator& a) { a.SetBool("p", true); }},
        {"bool false", Type::Bool, Mode::IfNot, 0, [](Animator& a) { a.SetBool("p", true); },
         [](Animator& a) { a.SetBool("p", false); }},
        {"trigger", Type::Trigger, Mode::If, 0, [](Animator& a) { a.ResetTrigger("p"); },
         [](Animator& a) { a.SetTrigger("p"); }},
    };
    for (const ConditionCase& c : cases) {
        // Each condition runs with and without an exit time, because with one both the value and
        // the time have to agree.
        for (const bool exitTime : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (exitTime ? ", with exit time" : ""));
            auto controller = std::make_shared<AnimatorController>();
            controller->AddParameter("p", c.type);
            AnimatorState& idle = controller->AddState("Idle", MakeClip("idle", 1.0f));
            AnimatorState& target = controller->AddState("Target");
            AnimatorStateTransition& t = idle.AddTransition(target);
            t.AddCondition(c.mode, c.threshold, "p");
            t.hasExitTime = exitTime;
            t.exitTime = 0.5f;
            const auto make = [&] {
                Animator& a = GameObject::Create(c.label).AddComponent<Animator>();
                a.SetRuntimeAnimatorController(controller);
                return &a;
            };

            // Held back by the value, well past the exit time, then taken the frame it changes.
            Animator& late = *make();
            // Set before the first step, so the case does not depend on the parameter's starting
            // value. Six frames reach 0.75 of the one-second clip, past the exit time of 0.5.
            c.fail(late);
            rt.Steps(6);
            EXPECT_TRUE(late.IsInState("Idle"));
            c.pass(late);
            // The idle clip does not loop, so an exit time that has been passed stays passed and
            // the transition is taken here, at 0.875.
            rt.Step();
            EXPECT_TRUE(late.IsInState("Target"));

            if (!exitTime) continue;
            // The value holds from the start: the exit time decides, at 0.5 s = frame 4.
            Animator& early = *make();
            c.pass(early);
            rt.Steps(3);
            EXPECT_TRUE(early.IsInState("Idle"));
            rt.Step();
            EXPECT_TRUE(early.IsInState("Target"));
        }
    }
}

TEST_F(AnimationTest, ExitTimeOfALoopingStateComesRoundOnceALoop) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("go");
    AnimatorState& idle = controller->AddState("Idle", MakeClip("idle", 1.0f, true));
    AnimatorStateTransition& t = idle.AddTransition(controller->AddState("Next"));
    t.AddCondition(Mode::If, 0, "go");
    t.hasExitTime = true;
    // In a looping state the exit points lie at 0.5, 1.5 and so on, and passing one does not leave
    // the way open. The bool turns true at 0.625, so the transition has to wait for frame 12, at
    // 1.5.
    t.exitTime = 0.5f;
    animator.SetRuntimeAnimatorController(controller);

    rt.Steps(5);  // 0.625 s: the first loop's exit point has gone by
    animator.SetBool("go", true);
    rt.Steps(6);  // up to 1.375 s
    EXPECT_TRUE(animator.IsInState("Idle"));
    rt.Step();  // 1.5 s
    EXPECT_TRUE(animator.IsInState("Next"));
}

TEST_F(AnimationTest, TriggerIsConsumedByTheTransitionThatTakesItAndWaitsOtherwise) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Attack");
    controller->AddTrigger("Unused");
    AnimatorState& idle = controller->AddState("Idle");
    AnimatorState& attack = controller->AddState("Attack", MakeClip("swing", 0.5f));
    AnimatorState& combo = controller->AddState("Combo");
    idle.AddTransition(attack).AddCondition(Mode::If, 0, "Attack");
    // With the trigger set, both ways out of Attack are open when the swing ends. The combo is
    // added first and has to win over the return to Idle, which has no condition.
    attack.AddTransition(combo).AddCondition(Mode::If, 0, "Attack").hasExitTime = true;
    attack.AddTransition(idle).hasExitTime = true;
    combo.AddTransition(idle);
    animator.SetRuntimeAnimatorController(controller);

    animator.SetTrigger("Attack");
    animator.SetTrigger("Unused");
    rt.Step();
    EXPECT_TRUE(animator.IsInState("Attack"));
    // GetBool also reads triggers, and here it shows that taking the transition cleared this one.
    EXPECT_FALSE(animator.GetBool("Attack"));
    rt.Steps(4);  // the swing ends; the consumed trigger does not carry it into the combo
    EXPECT_TRUE(animator.IsInState("Idle"));
    rt.Steps(8);
    EXPECT_TRUE(animator.IsInState("Idle"));

    // Set during the swing, the trigger waits for the swing's end and takes the combo.
    animator.SetTrigger("Attack");
    rt.Step();
    // The step before used up the first trigger on entering Attack, so this is a fresh one. Two
    // frames later the swing is at 0.25 s of 0.5 s and the trigger is still pending; two more
    // frames reach the end and take the combo.
    animator.SetTrigger("Attack");
    rt.Steps(2);
    EXPECT_TRUE(animator.GetBool("Attack"));
    rt.Steps(2);
    EXPECT_TRUE(animator.IsInState("Combo"));
    EXPECT_FALSE(animator.GetBool("Attack"));

    // No transition tests this trigger, so it has stayed set since the start of the test until
    // ResetTrigger clears it.
    EXPECT_TRUE(animator.GetBool("Unused"));
    animator.ResetTrigger("Unused");
    EXPECT_FALSE(animator.GetBool("Unused"));
}

TEST_F(AnimationTest, AnyStateTransitionsLeaveEveryStateAndRestartOnlyWhenAllowed) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("IsKilled");
    controller->AddBool("Hurt");
    controller->AddTrigger("IsHit");
    AnimatorState& idle = controller->AddState("Idle", MakeClip("idle", 1.0f, true));
    AnimatorState& run = controller->AddState("Run", MakeClip("run", 1.0f, true));
    AnimatorState& dead = controller->AddState("Dead", MakeClip("die", 2.0f));
    AnimatorState& stagger = controller->AddState("Stagger", MakeClip("stagger", 2.0f));
    AnimatorState& hit = controller->AddState("Hit", MakeClip("hit", 2.0f));
    controller->AddAnyStateTransition(dead).AddCondition(Mode::If, 0, "IsKilled");
    AnimatorStateTransition& hurt = controller->AddAnyStateTransition(stagger);
    hurt.AddCondition(Mode::If, 0, "Hurt");
    // Without this the true bool would enter Stagger anew in each frame and its time would never
    // leave 0.
    hurt.canTransitionToSelf = false;
    controller->AddAnyStateTransition(hit).AddCondition(Mode::If, 0, "IsHit");
    (void)idle;
    (void)run;

    for (const char* from : {"Idle", "Run", "Hit"}) {
        SCOPED_TRACE(from);
        // The previous pass ended in Dead, so the controller is assigned again to start over
        // before Play picks the state to leave.
        animator.SetRuntimeAnimatorController(controller);
        animator.Play(from);
        rt.Step();
        animator.SetTrigger("IsKilled");
        rt.Step();
        EXPECT_TRUE(animator.IsInState("Dead"));
    }

    // A bool that stays true must not restart the state over and over...
    animator.SetRuntimeAnimatorController(controller);
    animator.SetBool("Hurt", true);
    rt.Steps(4);
    EXPECT_TRUE(animator.IsInState("Stagger"));
    // The first of the four frames enters Stagger at 0 and the other three play it: 3 * 0.125 s of
    // a two-second clip is 0.1875.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 3 * 0.125f / 2.0f);

    // ...while a transition allowed to restart its state does so on every new trigger.
    animator.SetBool("Hurt", false);
    animator.SetTrigger("IsHit");
    rt.Steps(3);
    animator.SetTrigger("IsHit");
    rt.Step();
    EXPECT_TRUE(animator.IsInState("Hit"));
    // Hit had played for two frames when the second trigger came. A reading of 0 proves the
    // restart; without one it would be 0.1875.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

// The three speeds multiply. Four frames are 0.5 s of a one-second clip, so the expected time is
// 0.5 * state speed * multiplier * animator speed; 0.5 * 1 * 2 * 0.5 gives 0.5.
TEST_F(AnimationTest, SpeedMultiplierParameterAndAnimatorSpeedScalePlayback) {
    struct Case {
        float stateSpeed, multiplier, animatorSpeed, expected;
    };
    // A result of 1.0 on a looping clip shows that normalizedTime counts on past the end of a loop
    // and does not wrap to 0. A negative product holds the state at 0 and does not play it
    // backwards.
    const Case cases[] = {
        {1, 1, 1, 0.5f},    {1, 2, 1, 1.0f}, {0.5f, 2, 1, 0.5f},
        {1, 2, 0.5f, 0.5f}, {1, 0, 1, 0.0f}, {1, -1, 1, 0.0f},
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("AutoAttackSpeed", 1.0f);
    AnimatorState& swing = controller->AddState("Swing", MakeClip("swing", 1.0f, true));
    swing.SetSpeedParameter("AutoAttackSpeed");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.stateSpeed << " x " << c.multiplier << " x " << c.animatorSpeed);
        swing.speed = c.stateSpeed;
        // Each case needs the swing to begin at 0 again, or the time played in the case before
        // would be added to this one.
        animator.SetRuntimeAnimatorController(controller);
        animator.SetFloat("AutoAttackSpeed", c.multiplier);
        animator.speed = c.animatorSpeed;
        rt.Steps(4);  // 0.5 s
        EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, c.expected);
    }
}

TEST_F(AnimationTest, ReenabledAnimatorStartsOverUnlessItKeepsItsState) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("IsWalking");
    AnimatorState& idle = controller->AddState("Idle");
    idle.AddTransition(controller->AddState("Walk")).AddCondition(Mode::If, 0, "IsWalking");
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        animator.keepAnimatorStateOnDisable = keep;
        animator.SetRuntimeAnimatorController(controller);
        animator.SetBool("IsWalking", true);
        rt.Step();
        knight.SetActive(false);
        rt.Step();
        knight.SetActive(true);
        // Checked before another step runs: the reset must be complete as soon as the object is
        // active again. It covers the current state and the parameter values together, and both
        // survive when the flag is set.
        EXPECT_EQ(animator.IsInState("Walk"), keep);
        EXPECT_EQ(animator.GetBool("IsWalking"), keep);
    }
}

TEST_F(AnimationTest, MistakesAreLoggedAndChangeNothing) {
    // The capture has to exist before the controller is built, because the first four messages are
    // logged while states and transitions are being added.
    LogCapture log;
    auto controller = std::make_shared<AnimatorController>("Troll");
    controller->AddBool("flag");
    // The first declaration stands: "flag" remains a bool, which is why the Greater condition, the
    // speed multiplier and SetFloat are all refused below.
    controller->AddFloat("flag");
    AnimatorState& idle = controller->AddState("Idle");
    idle.AddTransition(controller->AddState("Slam")).AddCondition(Mode::If, 0, "missing");
    idle.AddTransition(controller->AddState("Roar")).AddCondition(Mode::Greater, 0, "flag");
    idle.SetSpeedParameter("flag");
    EXPECT_TRUE(log.Contains("Controller 'Troll': parameter 'flag' is declared twice"));
    EXPECT_TRUE(log.Contains("transition 'Idle' -> 'Slam': no parameter 'missing'"));
    EXPECT_TRUE(log.Contains("transition 'Idle' -> 'Roar': parameter 'flag' cannot be tested"));
    EXPECT_TRUE(log.Contains("the speed multiplier 'flag' is not a declared float parameter"));

    animator.SetRuntimeAnimatorController(controller);
    animator.SetFloat("Nope", 1.0f);
    animator.SetFloat("flag", 1.0f);
    // The correct call still works after the refused one. With the bool true, neither faulty
    // transition may fire, so Idle remains the current state.
    animator.SetBool("flag", true);
    rt.Steps(2);
    EXPECT_TRUE(
        log.Contains("Animator on 'Knight': the controller 'Troll' has no parameter 'Nope'"));
    EXPECT_TRUE(log.Contains("parameter 'flag' is a bool, not a float"));
    EXPECT_TRUE(animator.GetBool("flag"));
    // Two frames give 0.25 s and a reading of 0.25, so a state without a clip counts as one second
    // long, and the refused multiplier leaves its speed at 1.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

}  // namespace
