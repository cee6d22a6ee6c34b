/*
 * Checks which colliders rays and sphere overlaps find, and what they report about them. Each test
 * places objects while the fixture's runtime is alive, then queries through the static Physics
 * functions, which fill a RaycastHit or a buffer owned by the caller. Layer masks, triggers,
 * disabled colliders and moved transforms are varied to show what a query leaves out. Expected
 * distances run to a shape's surface, not to its centre.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using namespace quill::test;
using ::testing::UnorderedElementsAre;

namespace {

// Time is simulated in steps of 0.02 s, so the world advances only when a test calls Step.
struct QueryTest : ::testing::Test {
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};
};

// A wall of the "World" layer 5 units ahead, 1 unit thick; an enemy behind it.
struct RayScene : QueryTest {
    // These members are set up after the base class, whose runtime has to exist first, and in the
    // order written, because each collider needs its object.
    GameObject& wall = Placed("wall", {0, 0, 5.5f}, Layer("World"));
    BoxCollider& wallBox = AddBox(wall, {4, 4, 1});
    GameObject& enemy = Placed("enemy", {0, 0, 9}, Layer("Enemy"));
    SphereCollider& enemyBall = AddSphere(enemy, 0.5f);
};

TEST_F(RayScene, RayStopsAtTheWallWithItsDistancePointNormalAndCollider) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 20, LayerMask::GetMask({"World"}), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_LT(Vector3::Distance(hit.point, {0, 1, 5}), 1e-3f) << hit.point;
    EXPECT_LT(Vector3::Distance(hit.normal, {0, 0, -1}), 1e-4f) << hit.normal;
    EXPECT_EQ(hit.collider, &wallBox);

    // Every layer: still the wall, the nearer of the two.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    // The direction has length 2 and neither reach nor mask is given.
    EXPECT_EQ(hit.collider, &wallBox);
}

TEST_F(RayScene, MaskAndRangeDecideWhatTheRayMeets) {
    struct Case {
        const char* what;
        int mask;
        float maxDistance;
        // Null where the ray should meet nothing. The reach of 4.9 ends 0.1 short of the wall's
        // face at z = 5.
        Collider* expected;
    };
    const Case cases[] = {
        {"mask without the wall passes to the enemy", LayerMask::GetMask({"Enemy"}), 20,
         &enemyBall},
        {"mask of neither layer", LayerMask::GetMask({"Player", "Coin"}), 20, nullptr},
        {"too short to reach the wall", Physics::AllLayers, 4.9f, nullptr},
        {"infinite reach", LayerMask::GetMask({"Enemy"}), Mathf::Infinity, &enemyBall},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found =
            Physics::Raycast({0, 0, 0}, Vector3::forward, c.maxDistance, c.mask, hit);
        EXPECT_EQ(found, c.expected != nullptr) << c.what;
        if (found) {
            EXPECT_EQ(hit.collider, c.expected) << c.what;
        }
    }
}

TEST_F(RayScene, RayIgnoresTriggersAndTheColliderItStartsIn) {
    GameObject& zone = Placed("zone", {0, 0, 2});
    // The trigger fills z from 1.5 to 2.5, in front of the wall, so a ray that heeded triggers
    // would stop here.
    AddBox(zone, {4, 4, 1}, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, &wallBox);

    // Starts in the middle of the wall, which must not be reported; the next surface ahead is the
    // enemy's at z = 8.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5.5f}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, &enemyBall);
}

TEST_F(RayScene, ZeroDirectionFindsNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero, hit));
}

TEST_F(RayScene, RayNamesThePartOfABodyItHits) {
    GameObject& body = Placed("body", {3, 0, 0}, Layer("Enemy"));
    AddBody(body, true);
    auto& head = AddSphere(body, 0.5f);
    // The offset puts the head at (3, 2, 0), so a ray along y = 2 enters it at x = 3 - 0.5 = 2.5.
    head.SetCenter({0, 2, 0});
    GameObject& leg = Placed("leg", {3, 0, 0}, Layer("Player"));
    // The leg has no body of its own and becomes a part of its parent's, yet its collider must
    // still be named.
    leg.transform().SetParent(&body.transform());
    auto& legBox = AddBox(leg, {1, 1, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, Vector3::right, hit));
    EXPECT_EQ(hit.collider, &head);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right, hit));
    EXPECT_EQ(hit.collider, &legBox);
    // The leg's own layer counts, not its body's.
    EXPECT_FALSE(
        Physics::Raycast({0, 0, 0}, Vector3::right, 10, LayerMask::GetMask({"Enemy"}), hit));
}

TEST_F(QueryTest, MovedStaticGeometryIsFoundWhereItNowStandsAfterTheStep) {
    GameObject& wall = Placed("wall", {0, 0, 5}, Layer("World"));
    auto& box = AddBox(wall, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    wall.transform().SetPosition({0, 0, 10});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    // Moving the transform alone does not move the collider yet: the ray still meets the old face
    // at 5 - 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    rt.Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    wall.transform().SetPosition({0, 0, 20});
    // Brings moved transforms into the physics world without a step, so the face is found at 20 -
    // 0.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapFindsTouchingCollidersOnTheMaskOnly) {
    auto& enemyNear = AddSphere(Placed("enemyNear", {1.5f, 0, 0}, Layer("Enemy")), 0.5f);
    // The near face is at z = 1.4, inside the radius of 1.5. Overlaps count triggers, unlike the
    // rays above.
    auto& enemyZone = AddBox(Placed("enemyZone", {0, 0, 1.9f}, Layer("Enemy")), {1, 1, 1}, true);
    AddSphere(Placed("enemyFar", {3, 0, 0}, Layer("Enemy")), 0.5f);
    AddBox(Placed("wall", {0, 0, -1.5f}, Layer("World")), {4, 1, 1});
    // Its bounding box overlaps the ball's, its shape does not reach the ball.
    GameObject& turned = Placed("turned", {1.9f, 1.9f, 0}, Layer("Enemy"));
    turned.transform().SetRotation(Quaternion::Euler(0, 0, 45));
    // The centre is about 2.69 away and a flat side faces the ball, so the gap to the origin is
    // about 2.19, beyond the radius. The bounding box starts near 1.19 on both axes and does
    // overlap the ball's.
    AddBox(turned, {1, 1, 1});

    std::array<Collider*, 8> results{};
    const int n =
        Physics::OverlapSphereNonAlloc(Vector3::zero, 1.5f, results, LayerMask::GetMask({"Enemy"}));
    ASSERT_EQ(n, 2);
    EXPECT_THAT(std::vector<Collider*>(results.begin(), results.begin() + n),
                UnorderedElementsAre(&enemyNear, &enemyZone));
}

TEST_F(QueryTest, OverlapNeverWritesPastTheBufferAndReportsWhatItLeftOut) {
    for (int i = 0; i < 6; ++i)
        AddSphere(Placed("coin", {0.1f * static_cast<float>(i), 0, 0}, Layer("Coin")), 0.5f);
    // Only ever compared, never followed, and no real collider has this address.
    Collider* sentinel = reinterpret_cast<Collider*>(0x1);
    // The largest room is 8, and one more slot holds the sentinel behind it.
    std::array<Collider*, 9> storage{};
    struct Case {
        std::size_t room;
        int written;
        bool truncated;
    };
    for (const Case c :
         {Case{0, 0, true}, Case{3, 3, true}, Case{6, 6, false}, Case{8, 6, false}}) {
        SCOPED_TRACE(c.room);
        storage.fill(nullptr);
        storage[c.room] = sentinel;
        QueryCount count;
        const int n = Physics::OverlapSphereNonAlloc(
            Vector3::zero, 1, std::span(storage).first(c.room), Physics::AllLayers, &count);
        EXPECT_EQ(n, c.written);
        EXPECT_EQ(count.written, c.written);
        // All six coins are counted even where none or only three fit.
        EXPECT_EQ(count.found, 6);
        EXPECT_EQ(count.truncated(), c.truncated);
        EXPECT_EQ(storage[c.room], sentinel);
        for (int i = 0; i < n; ++i)
            EXPECT_NE(storage[static_cast<std::size_t>(i)], nullptr);
    }
}

TEST_F(QueryTest, OverlapMeetsCapsulesAlongTheirAxis) {
    GameObject& troll = Placed("troll", {0, 0, 0});
    auto& capsule = troll.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(4);
    capsule.SetDirection(0);
    std::array<Collider*, 2> results{};
    // Lying along X, the capsule reaches x = 2 and the ball comes in to 1.9. Upright, it would
    // miss this ball and meet the next one instead, whose lowest point at y = 0.7 clears the
    // radius of 0.5.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2.2f, 0, 0}, 0.3f, results), 1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1.0f, 0}, 0.3f, results), 0);
}

TEST_F(QueryTest, DisabledCollidersAreNotFound) {
    auto& ball = AddSphere(Placed("ball", {0, 0, 0}), 0.5f);
    std::array<Collider*, 2> results{};
    // Shows that the ball can be found at all, so the misses below come from disabling it. No step
    // is needed in between.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero, 1, results), 1);
    ball.SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero, 1, results), 0);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::forward, hit));
}

}  // namespace
