/*
 * Steps rigid bodies through a simulated clock and compares their motion with values worked out by
 * hand. A test places an object, gives it a body and often a collider, sets velocities or adds
 * forces, then steps the runtime and reads the body and its transform. Forces wait for the next
 * step, while velocities that are set can be read back at once. Since the expected numbers rest on
 * the length and count of the steps, changing either means deriving them again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using namespace quill::test;
using ::testing::IsEmpty;

namespace {

// Must equal the step given to the runtime below, as the expected values are computed from it.
constexpr float kStep = 0.02f;

struct RigidbodyTest : ::testing::Test {
    Journal journal;  // outlives the runtime, whose teardown still reports
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};
};

TEST_F(RigidbodyTest, GravityAcceleratesADynamicBodyAndItsTransformFollows) {
    GameObject& ball = Placed("ball", {0, 10, 0});
    AddSphere(ball, 0.5f);
    Rigidbody& body = AddBody(ball, false);
    rt.Steps(10);
    // Ten steps of 0.02 s make 0.2 s, so the speed is 1.962 downwards.
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep * 10, 1e-3f);
    // Each step moves by the velocity it ends with: 1 + 2 + ... + 10 velocity increments.
    EXPECT_NEAR(ball.transform().position().y, 10 - 9.81f * kStep * kStep * 55, 1e-3f);
    EXPECT_EQ(ball.transform().position(), body.position());

    // The new gravity replaces the old one: the fall keeps its speed but gains none, while z gains
    // 5 * 0.2 = 1.
    Physics::SetGravity({0, 0, 5});
    rt.Steps(10);
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep * 10, 1e-3f);
    EXPECT_NEAR(body.velocity().z, 5 * kStep * 10, 1e-3f);
}

TEST_F(RigidbodyTest, SpinTurnsTheTransform) {
    GameObject& top = Placed("top", {0, 0, 0});
    Rigidbody& body = AddBody(top, false, false);
    body.SetAngularDrag(0);
    // Half a turn a second. After 25 steps, or 0.5 s, a quarter turn has brought right round to
    // back; after 50, forward points there.
    body.SetAngularVelocity({0, Mathf::PI, 0});
    rt.Steps(25);
    EXPECT_LT(Vector3::Distance(top.transform().right(), Vector3::back), 1e-3f);
    rt.Steps(25);
    EXPECT_LT(Vector3::Distance(top.transform().forward(), Vector3::back), 1e-3f);
    EXPECT_EQ(top.transform().rotation(), body.rotation());
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
    struct Case {
        ForceMode mode;
        float expectedAfterOneStep;  // for 10 units along X on a body of mass 2
    };
    // Force and Impulse are divided by the mass of 2, and Force and Acceleration are also scaled
    // by the step: 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& go = Placed("body", {0, 0, 0});
        Rigidbody& body = AddBody(go, false, false);
        body.SetMass(2);
        body.AddForce({10, 0, 0}, c.mode);
        // Applied at the step, not before.
        EXPECT_EQ(body.velocity().x, 0.0f);
        rt.Step();
        EXPECT_NEAR(body.velocity().x, c.expectedAfterOneStep, 1e-4f);
        // Nothing accumulates past the step it was added for.
        rt.Step();
        EXPECT_NEAR(body.velocity().x, c.expectedAfterOneStep, 1e-4f);
        // The next case starts at the same place, so this body has to go first.
        Object::DestroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, ForceAddedBeforeTheBodyJoinsTheWorldStillApplies) {
    rt.RegisterPrefab("Shot", [](GameObject& go) {
        Rigidbody& body = AddBody(go, false, false);
        // Added while the prefab is still being put together, before its collider exists and
        // before any step. The velocity of 3 must survive until then and carry the shot 0.3 in
        // five steps.
        body.AddForce({0, 0, 3}, ForceMode::VelocityChange);
        AddSphere(go, 0.1f, true);
    });
    GameObject* shot = Object::Instantiate(Prefab("Shot"));
    ASSERT_NE(shot, nullptr);
    rt.Steps(5);
    EXPECT_NEAR(shot->transform().position().z, 3 * kStep * 5, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsByItsRule) {
    GameObject& go = Placed("body", {0, 0, 0});
    Rigidbody& body = AddBody(go, false, false);
    body.SetDrag(5);
    body.SetVelocity({10, 0, 0});
    rt.Steps(3);
    // Each step divides the speed by 1 + 5 * 0.02 = 1.1, leaving about 7.51 after three.
    // Multiplying by 0.9 instead would give 7.29, well outside the tolerance.
    EXPECT_NEAR(body.velocity().x, 10 / std::pow(1 + 5 * kStep, 3.0f), 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyMovedWithMovePositionPushesADynamicOne) {
    AddBox(Placed("ground", {0, -0.5f, 0}, Layer("World")), {40, 1, 40});
    GameObject& crate = Placed("crate", {0, 0.5f, 0});
    AddBox(crate, {1, 1, 1});
    Rigidbody& crateBody = AddBody(crate, false);
    GameObject& pusher = Placed("pusher", {-2, 0.5f, 0});
    AddBox(pusher, {1, 1, 1});
    Rigidbody& pusherBody = AddBody(pusher, true);
    // Lets the crate settle on the ground before its starting place is noted.
    rt.Steps(5);
    const float startX = crate.transform().position().x;

    for (int i = 1; i <= 60; ++i) {
        // Moves 0.05 a step, from -2 to 1 in sixty steps. The pusher's front ends at 1.5, which
        // should leave the crate's centre near 2.
        pusherBody.MovePosition({-2 + 0.05f * static_cast<float>(i), 0.5f, 0});
        rt.Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(crateBody.position().x - startX, 1.5f);
    // Two unit boxes that just touch have centres 1 apart; the limit allows for an overlap of 0.1.
    EXPECT_GE(crate.transform().position().x, pusher.transform().position().x + 0.9f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.1f);
}

TEST_F(RigidbodyTest, FreezeRotationKeepsAPushedBodyUpright) {
    AddBox(Placed("ground", {0, -0.5f, 0}, Layer("World")), {40, 1, 40});
    GameObject& hero = Placed("hero", {0, 1.0f, 0});
    AddBox(hero, {0.5f, 2, 0.5f});
    Rigidbody& body = AddBody(hero, false);
    body.SetFreezeRotation(true);
    rt.Steps(2);
    body.AddForce({0, 0, 4}, ForceMode::VelocityChange);
    // Would tip the body over if rotation were free. The comparison below is exact, so not even a
    // slight tilt is accepted.
    body.SetAngularVelocity({3, 0, 0});
    rt.Steps(30);
    EXPECT_EQ(hero.transform().rotation(), Quaternion::identity);
}

TEST_F(RigidbodyTest, TransformMovesTeleportDynamicBodies) {
    GameObject& go = Placed("body", {0, 0, 0});
    Rigidbody& body = AddBody(go, false, false);
    body.SetVelocity({1, 0, 0});
    rt.Step();
    go.transform().SetPosition({10, 0, 0});
    rt.Step();
    // The body takes its new place from the transform, then moves on by one step at the speed it
    // had before.
    EXPECT_NEAR(body.position().x, 10 + kStep, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, AutoSimulationOffFreezesBodiesAndTriggers) {
    GameObject& zone = Placed("zone", {0, 0, 0});
    AddBox(zone, {2, 2, 2}, true);
    zone.AddComponent<ContactLog>(journal);
    GameObject& ball = Placed("ball", {0, 3, 0});
    AddSphere(ball, 0.5f);
    Rigidbody& body = AddBody(ball, false);
    // The ball's lowest point is 1.5 above the zone's top, a way of about eight steps at this
    // speed. Thirty steps would show any motion or contact.
    body.SetVelocity({0, -10, 0});

    Physics::SetAutoSimulation(false);
    EXPECT_FALSE(Physics::autoSimulation());
    rt.Steps(30);
    EXPECT_EQ(ball.transform().position(), Vector3(0, 3, 0));
    EXPECT_EQ(body.velocity(), Vector3(0, -10, 0));
    EXPECT_THAT(journal, IsEmpty());

    // A step by hand still runs.
    Physics::Simulate(kStep);
    EXPECT_LT(ball.transform().position().y, 3.0f);

    Physics::SetAutoSimulation(true);
    // With the step made by hand the ball has fallen for eleven, to about y = 0.54. It is still
    // inside the zone, so it enters once and does not leave.
    rt.Steps(10);
    EXPECT_EQ(journal, Journal{"zone>Enter:ball"});
}

TEST_F(RigidbodyTest, BodyRemovedLeavesItsCollidersAsStaticGeometry) {
    GameObject& go = Placed("crate", {0, 5, 0});
    auto& box = AddBox(go, {1, 1, 1});
    Rigidbody& body = AddBody(go, false);
    EXPECT_EQ(box.attachedRigidbody(), &body);
    rt.Steps(10);
    const float y = go.transform().position().y;
    ASSERT_LT(y, 5.0f);
    Object::DestroyImmediate(body);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    rt.Steps(10);
    // An exact match: without a body the crate has to stay where it was, not just fall more
    // slowly.
    EXPECT_EQ(go.transform().position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayFromItsCentreFadingToNothingAtItsRadius) {
    struct Case {
        const char* name;
        Vector3 at;
        float radius;
        Vector3 expected;  // velocity change of an impulse of 10 on a body of mass 1
    };
    // The impulse fades as 10 * (1 - distance / radius), so at 2 of 4 units it is 5. A radius of 0
    // means no fading and no limit, and at the very centre, where there is no direction away, the
    // push goes up.
    const Case cases[] = {
        {"HalfWayOut", {2, 0, 0}, 4, {5, 0, 0}},
        {"Diagonal", {0, 3, 4}, 10, {0, 3.0f, 4.0f}},  // 10 * (1 - 5/10) along (0, .6, .8)
        {"AtTheRadius", {4, 0, 0}, 4, {0, 0, 0}},
        {"Beyond", {0, 0, -6}, 4, {0, 0, 0}},
        {"NoRadiusReachesAnywhere", {0, 0, -60}, 0, {0, 0, -10}},
        {"AtTheCentreGoesUp", {0, 0, 0}, 4, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = Placed("piece", c.at);
        // Gravity is off, as it would add to the y velocity compared below.
        Rigidbody& body = AddBody(go, false, false);
        body.AddExplosionForce(10, Vector3::zero, c.radius, ForceMode::Impulse);
        rt.Step();
        EXPECT_LT(Vector3::Distance(body.velocity(), c.expected), 1e-3f) << body.velocity();
        Object::DestroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, NonPositiveMassIsRefused) {
    LogCapture log;
    Rigidbody& body = AddBody(Placed("body", {0, 0, 0}), false);
    body.SetMass(0);
    // The refused value changes nothing: the body keeps the mass it had, and the log gives the
    // reason.
    EXPECT_EQ(body.mass(), 1.0f);
    EXPECT_TRUE(log.Contains("mass must be above zero"));
}

}  // namespace
