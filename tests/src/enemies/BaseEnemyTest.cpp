// The enemy base on its own: level scaling, the spawn phase, damage, knock-back with its stun,
// the charge glow and the death that drops coins, sinks and removes the enemy.

#include "src/enemies/BaseEnemy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace {

using engine::Vector3;

// Opens the protected parts of the base to the tests and counts the hits. The override calls the
// base first, so the enemy still reacts as usual.
class TestEnemy : public BaseEnemy {
public:
    using BaseEnemy::Damage;
    using BaseEnemy::SetAttackChargeColor;
    bool Stunned() const { return isStunned; }
    int hits = 0;

protected:
    void OnHit() override {
        BaseEnemy::OnHit();
        ++hits;
    }
};

// An empty component that marks the coins, so that they can be found and counted by type.
class Marker : public engine::Behaviour {};

struct BaseEnemyTest : ::testing::Test {
    engine::Runtime rt;
    BaseEnemyTest() {
        // The enemy's goldPrefab refers to this coin by name, so it is registered before any test
        // creates an enemy.
        rt.RegisterPrefab("TestCoin",
                          [](engine::GameObject& root) { root.AddComponent<Marker>(); });
    }

    // On the ground at `at`, past its spawn phase when `spawned`.
    TestEnemy& Make(Vector3 at = Vector3::zero, int level = 0, bool spawned = true) {
        engine::GameObject& go = engine::GameObject::Create("enemy");
        go.transform().SetPosition(at);
        auto& body = go.AddComponent<engine::Rigidbody>();
        // A kinematic body does not fall, so a change of position comes from the enemy's own
        // knock-back or sinking.
        body.SetIsKinematic(true);
        go.AddComponent<engine::CapsuleCollider>().SetCenter({0, 1, 0});
        auto& e = go.AddComponent<TestEnemy>();
        e.body = body;
        e.goldPrefab = engine::Prefab("TestCoin");
        // The level is set before the first step, so the enemy starts with it already in place.
        e.SetLevel(level);
        // The extra tenth of a second takes the enemy clearly past the end of its spawn phase.
        if (spawned) rt.StepSeconds(e.spawnTime + 0.1);
        return e;
    }
};

TEST_F(BaseEnemyTest, LevelsScaleHealthAndDamage) {
    const struct {
        int level;
        float health, damage;
    } cases[] = {{0, 10, 10}, {1, 20, 15}, {4, 50, 30}};
    for (const auto& c : cases) {
        TestEnemy& e = Make(Vector3::zero, c.level, false);
        rt.Step();
        EXPECT_FLOAT_EQ(e.Health(), c.health) << "level " << c.level;
        EXPECT_FLOAT_EQ(e.Damage(), c.damage) << "level " << c.level;
    }
}

TEST_F(BaseEnemyTest, WhileSpawningItCanBeNeitherHurtNorTargeted) {
    TestEnemy& e = Make(Vector3::zero, 0, false);
    rt.Steps(2);
    EXPECT_FALSE(e.IsTargetable());
    // A refused hit returns false and leaves the health alone, so a caller can tell that nothing
    // happened.
    EXPECT_FALSE(e.TryTakeDamage(3));
    EXPECT_FLOAT_EQ(e.Health(), 10);
    rt.StepSeconds(e.spawnTime);
    EXPECT_TRUE(e.IsTargetable());
    EXPECT_TRUE(e.TryTakeDamage(3));
    EXPECT_EQ(e.hits, 1);
}

TEST_F(BaseEnemyTest, DeathComesOnceWithItsCoinsThenTheBodySinksAndGoes) {
    TestEnemy& e = Make({1, 0, 2});
    e.sinkDelay = 0.5f;
    e.sinkDuration = 1;
    e.sinkAmount = 2;
    std::vector<float> fractions;
    int deaths = 0;
    // The listener gets health as a share of the maximum: 10 - 4 leaves 0.6, and 7 more leaves -1,
    // so -0.1.
    e.onHealthChanged.AddListener([&](float f) { fractions.push_back(f); });
    e.onDeath.AddListener([&](engine::Transform& t) {
        ++deaths;
        EXPECT_EQ(&t, &e.transform());
    });
    EXPECT_TRUE(e.TryTakeDamage(4));
    EXPECT_TRUE(e.TryTakeDamage(7)) << "more than is left: the enemy dies";
    EXPECT_FALSE(e.TryTakeDamage(1)) << "a dead enemy takes nothing more";
    EXPECT_THAT(fractions, ::testing::ElementsAre(0.6f, -0.1f)) << "health is not clamped at 0";
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(e.hits, 1) << "the killing hit is a death, not a hit";
    std::vector<Marker*> coins = engine::FindObjectsOfType<Marker>();
    ASSERT_EQ(coins.size(), 3u);
    for (Marker* coin : coins)
        EXPECT_EQ(coin->transform().position(), Vector3(1, 1, 2)) << "a unit above where it fell";

    // The reference turns false once the enemy is destroyed. After that e must not be touched, so
    // the last checks read only this and the counter.
    engine::Ref<TestEnemy> alive(e);
    rt.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(e.transform().position().y, 0) << "it waits before it sinks";
    rt.StepSeconds(0.6);
    ASSERT_TRUE(alive);
    // One second after death the enemy is half a second into its sinking of one second, so it is
    // on its way down but not yet removed.
    EXPECT_LT(e.transform().position().y, -0.5f);
    // This makes 1.6 seconds in all, past the 0.5 of waiting and the 1 of sinking.
    rt.StepSeconds(0.6);
    EXPECT_FALSE(alive) << "sunk and removed";
    EXPECT_EQ(deaths, 1);
}

TEST_F(BaseEnemyTest, AKnockBackMovesAtConstantSpeedAndStunsUntilItsDelayHasPassed) {
    TestEnemy& e = Make();
    // Both ends of the range are equal, so the random distance is exactly 2.
    e.knockBackDistFromPlayer = {2, 2};
    e.delayAfterKnockBack = 0.5f;
    // The dash ends at z = 1 and the push adds 2, so the enemy travels from 0 to 3 in 0.2 seconds
    // and is about halfway after 0.1.
    e.Hit(1, 0.2f, {0, 0, 1}, Vector3::forward, false);
    EXPECT_TRUE(e.Stunned());
    rt.StepSeconds(0.1);
    EXPECT_GT(e.BodyPosition().z, 0.8f);
    EXPECT_LT(e.BodyPosition().z, 2.2f);
    rt.StepSeconds(0.2);
    EXPECT_NEAR(e.BodyPosition().z, 3, 1e-4f) << "the dash's end point plus the drawn distance";
    EXPECT_TRUE(e.Stunned());
    // The stun lasts for the push and the delay, 0.2 + 0.5 seconds; 0.8 have now passed.
    rt.StepSeconds(0.5);
    EXPECT_FALSE(e.Stunned());

    // Against a wall the target is the end point itself; a knock-back of no time is there as soon
    // as the physics has carried out its first move.
    e.Hit(1, 0, {0, 0, 1}, Vector3::forward, true);
    rt.StepSeconds(0.05);
    EXPECT_NEAR(e.BodyPosition().z, 1, 1e-4f);
    // What is left of a dash can come out below zero on its very last step: it acts as no time.
    e.Hit(1, -0.01f, {0, 0, 2}, Vector3::forward, true);
    rt.StepSeconds(0.05);
    EXPECT_NEAR(e.BodyPosition().z, 2, 1e-4f);
    // The stun is the risk with a negative time: if the push never counted as finished, the delay
    // after it would never run out.
    rt.StepSeconds(e.delayAfterKnockBack + 0.05);
    EXPECT_FALSE(e.Stunned()) << "it comes out of the stun, not stuck in it";
}

TEST_F(BaseEnemyTest, AKnockBackTowardsLevelGeometryStopsShortOfItInsteadOfPassingThrough) {
    engine::GameObject& wall = engine::GameObject::Create("wall");
    // The layer is what makes the box count as level geometry for the knock-back.
    wall.SetLayer(engine::LayerMask::NameToLayer("World"));
    wall.transform().SetPosition({0, 1, 5.5f});
    wall.AddComponent<engine::BoxCollider>().SetSize({10, 2, 1});
    TestEnemy& e = Make();
    // Unhindered, the push would end at 4 + 4 = 8, behind the wall, which reaches from z = 5 to 6.
    e.knockBackDistFromPlayer = {4, 4};
    e.Hit(1, 0.1f, {0, 0, 4}, Vector3::forward, false);
    rt.StepSeconds(0.3);
    // Half the collider's width is the gap kept between the body's centre and the wall.
    const float clearance = e.GetComponent<engine::Collider>()->bounds().extents.x;
    EXPECT_NEAR(e.BodyPosition().z, 5 - clearance, 1e-3f) << "against the wall's face at z = 5";
}

TEST_F(BaseEnemyTest, AnEnemyThatCannotBePushedTakesTheHitWhereItStands) {
    TestEnemy& e = Make();
    // Only the push and its stun are switched off; damage and the hit reaction still take place.
    e.knockBackEnabled = false;
    e.Hit(2, 0.2f, {0, 0, 1}, Vector3::forward, false);
    rt.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(e.Health(), 8);
    EXPECT_EQ(e.hits, 1);
    EXPECT_EQ(e.BodyPosition(), Vector3::zero);
    EXPECT_FALSE(e.Stunned());
}

TEST_F(BaseEnemyTest, TheChargeGlowIsWrittenThroughPropertyBlocksKeepingTheirOtherValues) {
    TestEnemy& e = Make();
    auto& a = engine::GameObject::Create("a", &e.transform()).AddComponent<engine::MeshRenderer>();
    auto& b = engine::GameObject::Create("b", &e.transform()).AddComponent<engine::MeshRenderer>();
    engine::MaterialPropertyBlock own;
    // A value the enemy knows nothing about, to show that the glow is added to an existing block
    // and does not replace it.
    own.SetFloat("_Other", 7);
    a.SetPropertyBlock(own);
    e.renderers = {&a, &b};
    // The curve doubles its input, so a charge of 0.25 must be written as 0.5, not as the raw
    // value.
    e.chargeColorCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);
    e.SetAttackChargeColor(0.25f);
    const int alpha = engine::Shader::PropertyToID("_AttackChargeAlpha");
    engine::MaterialPropertyBlock read;
    a.GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat(alpha), 0.5f);
    EXPECT_FLOAT_EQ(read.GetFloat("_Other"), 7);
    // The same block is read into again, so the check below also needs the read to clear what the
    // first renderer left in it.
    b.GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat(alpha), 0.5f);
    EXPECT_FALSE(read.HasProperty(engine::Shader::PropertyToID("_Other")));
}

}  // namespace
