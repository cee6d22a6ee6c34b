/*
 * Builds objects with colliders and compares what these report with values worked out by hand:
 * world bounds under scale and rotation, the capsule's axis and the body a collider belongs to. No
 * test advances the clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using namespace quill::test;

namespace {

struct ColliderTest : ::testing::Test {
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};
};

void ExpectBounds(const Bounds& b, const Vector3& center, const Vector3& extents) {
    EXPECT_LT(Vector3::Distance(b.center, center), 1e-4f) << b;
    EXPECT_LT(Vector3::Distance(b.extents, extents), 1e-4f) << b;
}

TEST_F(ColliderTest, BoundsAreInWorldSpaceWithScaleAndTurn) {
    GameObject& crate = Placed("crate", {1, 2, 3});
    crate.transform().SetLocalScale({2, 1, 1});
    auto& box = AddBox(crate, {1, 2, 4});
    box.SetCenter({0.5f, 0, 0});
    // Centre x is 1 + 0.5 x 2 = 2, and the x extent is 1 x 2 / 2 = 1. The turn then sends the
    // offset from +x to -z and swaps the x and z extents.
    ExpectBounds(box.bounds(), {2, 2, 3}, {1, 1, 2});
    crate.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    ExpectBounds(box.bounds(), {1, 2, 2}, {2, 1, 1});

    GameObject& ball = Placed("ball", {0, 0, 0});
    ball.transform().SetLocalScale({1, 3, -2});
    // The largest absolute scale, 3, sets the radius: 0.5 x 3 = 1.5.
    ExpectBounds(AddSphere(ball, 0.5f).bounds(), {0, 0, 0}, {1.5f, 1.5f, 1.5f});

    GameObject& troll = Placed("troll", {0, 0, 0});
    troll.transform().SetLocalScale({1, 2, 1});
    auto& capsule = troll.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    ExpectBounds(capsule.bounds(), {0, 0, 0}, {0.5f, 2, 0.5f});
    // Along z the height is unscaled, half of it being 1, while the radius takes the larger cross
    // scale, 2, and becomes 1.
    capsule.SetDirection(2);
    ExpectBounds(capsule.bounds(), {0, 0, 0}, {1, 1, 1});
}

TEST_F(ColliderTest, CapsuleRefusesAnAxisOutOfRange) {
    LogCapture log;
    auto& capsule = Placed("troll", {0, 0, 0}).AddComponent<CapsuleCollider>();
    capsule.SetDirection(3);
    EXPECT_EQ(capsule.direction(), 1);
    EXPECT_TRUE(log.Contains("not an axis"));
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestUpTheHierarchy) {
    GameObject& root = Placed("root", {0, 0, 0});
    Rigidbody& body = AddBody(root, true);
    GameObject& arm = Placed("arm", {0, 0, 0});
    arm.transform().SetParent(&root.transform());
    // The arm has no body of its own, so the search climbs to its parent.
    auto& armBox = AddBox(arm, {1, 1, 1});
    auto& level = AddBox(Placed("level", {0, 0, 0}), {1, 1, 1});
    EXPECT_EQ(armBox.attachedRigidbody(), &body);
    EXPECT_EQ(level.attachedRigidbody(), nullptr);
}

}  // namespace
