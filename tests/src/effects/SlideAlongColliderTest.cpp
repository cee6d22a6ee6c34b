/*
 * Tests the slide that carries a body down along a box and then hands it back to physics. Starting
 * a slide makes the first move at once, and each runtime step makes another, until the body is
 * below the foot of the box. During the slide the body is kinematic; at its end it is freed and
 * its gravity switched on. The fixture therefore starts with gravity off, so that finding it on
 * can only come from the slide.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "src/effects/SlideAlongCollider.h"
#include "tests/src/effects/EffectsScene.h"

using namespace engine;
using namespace Quillmere;
using quill::test::EffectsScene;

namespace {

// A wall four units high (its foot at 0) with a ball beside it, and the slide at a steady speed:
// 3 units a second, 0.75 a frame.
struct Slide : EffectsScene {
    // The members build on one another, so their order of declaration matters: the objects must
    // exist before the components are added to them.
    GameObject& wall = Make("Wall", {0, 2, 0});
    BoxCollider& box = wall.AddComponent<BoxCollider>();
    SlideAlongCollider& slide = wall.AddComponent<SlideAlongCollider>();
    GameObject& ball = Make("Ball", {0.8f, 3, 0});
    SphereCollider& sphere = ball.AddComponent<SphereCollider>();
    Rigidbody& body = ball.AddComponent<Rigidbody>();

    Slide() {
        box.SetSize({1, 4, 1});
        sphere.SetRadius(0.25f);
        slide.boxCollider = &box;
        // A flat curve at 1 leaves the speed unscaled, so each frame moves the body by the same
        // amount.
        slide.slideSpeedOverTime = AnimationCurve::Constant(0, 10, 1);
        body.SetUseGravity(false);
    }
};

TEST_F(Slide, CarriesTheBodyDownTheBoxThenLetsItFall) {
    // The first move falls within this call, so the recorded heights begin at 3 - 0.75 = 2.25,
    // before any step.
    slide.Slide(sphere);
    std::vector<float> heights = {ball.transform().position().y};
    std::vector<bool> kinematic = {body.isKinematic()};
    for (int i = 0; i < 4; ++i) {
        rt.Step();
        heights.push_back(ball.transform().position().y);
        kinematic.push_back(body.isKinematic());
    }
    const std::vector<float> expected = {2.25f, 1.5f, 0.75f, 0.0f, -0.75f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(heights[i], expected[i], 1e-4f) << i;
    // At the foot (0) it slides on; past it, it is free.
    EXPECT_EQ(kinematic, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(body.useGravity());
    EXPECT_NEAR(ball.transform().position().x, 0.8f, 1e-4f);
    rt.Steps(2);
    EXPECT_LT(ball.transform().position().y, -0.8f);
    EXPECT_LT(body.velocity().y, 0.0f);
}

TEST_F(Slide, AStartBelowTheFootMovesOnceAndFalls) {
    ball.transform().SetPosition({0.8f, -1, 0});
    slide.Slide(sphere);
    // Already below the foot, the body still gets its one move, from -1 to -1.75, and is released
    // within the same call.
    EXPECT_NEAR(ball.transform().position().y, -1.75f, 1e-4f);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(body.useGravity());
}

TEST_F(Slide, WhoeverFreesTheBodyEndsTheSlideAndRestartStopsItWhereItIs) {
    slide.Slide(sphere);
    rt.Step();
    body.SetIsKinematic(false);
    // Gravity is put off again by hand, so that the check after the step can tell that the slide
    // itself turned it on.
    body.SetUseGravity(false);
    rt.Step();
    EXPECT_TRUE(body.useGravity());  // the slide's end switched it on
    const float freed = ball.transform().position().y;
    // Another slide move would have taken the body to 0.75, well outside this tolerance.
    EXPECT_NEAR(freed, 1.5f, 0.2f);

    body.SetUseGravity(false);
    body.SetVelocity(Vector3::zero);
    ball.transform().SetPosition({0.8f, 3, 0});
    slide.Slide(sphere);
    rt.Step();
    // Restart ends the motion without releasing the body: it stays kinematic at 1.5, the height
    // reached by the first move and one step.
    slide.Restart();
    rt.Steps(3);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 1e-4f);
}

TEST_F(Slide, GravityIsInTheComponentsOwnSpace) {
    wall.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    slide.Slide(sphere);
    const Vector3 moved = ball.transform().position() - Vector3(0.8f, 3, 0);
    // The wall lies on its side, so its own downward direction is sideways in the world and the
    // first move goes along x.
    EXPECT_LT(Vector3::Distance(moved, wall.transform().TransformDirection({0, -0.75f, 0})), 1e-4f);
    EXPECT_NEAR(std::abs(moved.x), 0.75f, 1e-4f);
}

}  // namespace
