// The three questions the warrior asks: with no tutorial in the game, or one that is done,
// everything is allowed along the swiped direction; a running tutorial lets through only the
// action it teaches, along its own direction.

#include "src/tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Vector3;

TEST(TutorialGates, WithoutATutorialEverythingGoesTheWayItWasSwiped) {
    engine::Runtime rt;
    // With no Tutorial component in the runtime the static pointer is null, and the three static
    // questions must cope with that.
    ASSERT_EQ(Tutorial::i, nullptr);
    const Vector3 right = Vector3::right;
    Vector3 out;
    EXPECT_TRUE(Tutorial::AllowsDashAttack(right, out));
    EXPECT_EQ(out, right);
    EXPECT_TRUE(Tutorial::AllowsDodge(right, out));
    EXPECT_EQ(out, right);
    EXPECT_TRUE(Tutorial::AllowsAutoAttack());

    Tutorial& done = engine::GameObject::Create("tutorial").AddComponent<Tutorial>();
    // Both fields are set by hand, so that no transition is under way and isDone is what opens the
    // gates.
    done.isDone = true;
    done.transitioning = false;
    EXPECT_EQ(Tutorial::i, &done);
    EXPECT_TRUE(Tutorial::AllowsDashAttack(right, out));
    EXPECT_EQ(out, right);
    EXPECT_TRUE(Tutorial::AllowsDodge(right, out));
    EXPECT_TRUE(Tutorial::AllowsAutoAttack());
    // The immediate form destroys the object at once, so the pointer can be checked without
    // running a frame.
    engine::Object::DestroyImmediate(done.gameObject());
    EXPECT_EQ(Tutorial::i, nullptr);
}

TEST(TutorialGates, ARunningTutorialLetsThroughOnlyTheTaughtActionAlongItsDirection) {
    engine::Runtime rt;
    Tutorial& t = engine::GameObject::Create("tutorial").AddComponent<Tutorial>();
    const Vector3 forward = Vector3::forward;
    const Vector3 slightlyRight = Vector3(std::sin(0.5f), 0, std::cos(0.5f));  // about 29°
    Vector3 out;
    // A new tutorial starts in transition. The swiped direction is still written to out, even
    // though the swipe is refused.
    EXPECT_FALSE(t.CheckDaskInput(forward, out)) << "refused while it moves between phases";
    EXPECT_EQ(out, forward);
    t.transitioning = false;
    EXPECT_FALSE(t.CheckDashAttackInput(forward, out)) << "phase 0 teaches the dodge";
    EXPECT_FALSE(t.CanAutoAttack());
    // A swipe 90° off the taught direction is refused and leaves the phase alone; the one 29° off
    // below is accepted and turned onto p1Dir.
    EXPECT_FALSE(t.CheckDaskInput(Vector3::right, out));
    EXPECT_TRUE(t.CheckDaskInput(slightlyRight, out));
    EXPECT_EQ(out, t.p1Dir) << "along the taught direction";
    // An accepted action moves the phase on by itself and closes the gates again until the
    // transition is over.
    EXPECT_EQ(t.phase, 1);
    EXPECT_TRUE(t.transitioning);

    // Cleared by hand because no frames run in this test to finish the transition.
    t.transitioning = false;
    EXPECT_FALSE(t.CheckDaskInput(forward, out));
    EXPECT_TRUE(t.CheckDashAttackInput(forward, out));
    EXPECT_EQ(t.phase, 2);
    t.transitioning = false;
    // Phase 2 teaches the auto attack, so both swipes are refused now, including the two that were
    // accepted earlier.
    EXPECT_TRUE(t.CanAutoAttack());
    EXPECT_FALSE(t.CheckDashAttackInput(forward, out));
    EXPECT_FALSE(t.CheckDaskInput(forward, out));
}

}  // namespace
