// The three enemy kinds of the game scene against the warrior, headless: the swarm's chase and
// strike, the shooter's aim and shot, the heavy's wander and slam, and what happens when one is
// killed in the middle of its attack. Swipes go in through the input path.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/game/Bolt.h"
#include "content/game/Horde.h"
#include "content/game/Ranged.h"
#include "content/game/Troll.h"
#include "content/game/Warrior.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "src/enemies/HordeEnemy.h"
#include "src/enemies/Projectile.h"
#include "src/enemies/RangedEnemy.h"
#include "src/enemies/TrollEnemy.h"
#include "src/game/Character.h"
#include "tests/content/game/FightScene.h"

namespace fighttest {
namespace {

// Runs whole fights in a booted scene, where a test stands the warrior somewhere, spawns an enemy
// from its prefab, and steps frames until a state is reached. The warrior is placed first because
// Place itself advances the scene and the enemy starts to act within those steps. Waits go through
// StepUntil with a limit in seconds, so a missed state fails the test instead of hanging it.
// Health and WarriorAt read the live warrior and cannot be used once it is destroyed. The
// parameterised suites further down derive from this fixture, so they share its start-up and
// helpers.
struct EnemyKindsTest : ::testing::Test, FightScene {
    void SetUp() override {
        Boot();
        NoSwings();
    }
    void TearDown() override { Shutdown(); }

    // A kind from its prefab at `at`, facing `facing`, with a spawn phase short enough not to
    // wait for; `before` runs before the enemy's start-up.
    template <typename T>
    T& Place(const char* prefab, Vector3 at, Vector3 facing = Vector3::forward,
             const std::function<void(T&)>& before = {}) {
        // T has to be the component that the prefab carries, since the result of GetComponent is
        // dereferenced straight away. The fields below are set before the first step, in time for
        // the enemy's start-up to read them.
        engine::GameObject* go = engine::Object::Instantiate(
            engine::Prefab(prefab), at, engine::Quaternion::LookRotation(facing));
        EXPECT_NE(go, nullptr);
        T& enemy = *go->GetComponent<T>();
        enemy.spawnTime = 0.05f;
        if (before) before(enemy);
        // Six steps at sixty a second are 0.1 s, twice the spawn time set above, so the enemy is
        // past its spawn phase and can be targeted when the caller gets it.
        rt->Steps(6);
        EXPECT_TRUE(enemy.IsTargetable());
        return enemy;
    }

    float Health() const { return Warrior().Health(); }
    Vector3 WarriorAt() const { return Warrior().body->position(); }
    // Length on the ground plane: height is dropped, so bodies whose centres sit at different
    // heights still compare by how far apart they stand.
    static float Flat(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

    // Reads the charge glow from the property block of the first renderer, which is that
    // renderer's own override and not a value of the material it shares.
    static float Glow(const BaseEnemy& enemy) {
        engine::MaterialPropertyBlock block;
        enemy.renderers[0]->GetPropertyBlock(block);
        return block.GetFloat("_AttackChargeAlpha");
    }
};

// --- The swarm ---

TEST_F(EnemyKindsTest, ASwarmEnemyChasesRoundAPillarAndStrikesTheWarriorStandingInItsZone) {
    // The pillar at (-3.5, -4.5) stands between them.
    PlaceWarrior({-3.5f, 0, -1.5f});
    HordeEnemy& horde = Place<HordeEnemy>(content::kHordePrefab, {-3.5f, 0, -7.8f});
    ASSERT_TRUE(horde.IsWalking());
    rt->Step();
    // The straight line from z = -7.8 to z = -1.5 is 6.3 long, so a path more than 0.2 longer
    // cannot be the direct one.
    EXPECT_GT(horde.agent->remainingDistance(), 6.3f + 0.2f) << "its path bends round the pillar";

    bool throughPillar = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            const Vector3 p = horde.BodyPosition();
            // The box reaches 0.9 from the pillar's centre on both axes. The result is accumulated
            // with |= so that a single step inside it is remembered, even if the enemy has left it
            // again by the time it stops.
            throughPillar |= std::fabs(p.x + 3.5f) < 0.9f && std::fabs(p.z + 4.5f) < 0.9f;
            return !horde.IsWalking();
        },
        8));
    EXPECT_FALSE(throughPillar);
    EXPECT_LE(Flat(horde.BodyPosition() - WarriorAt()), horde.attackDistance + 0.3f)
        << "it stops once the path left is within its reach";

    const float before = Health();
    ASSERT_TRUE(StepUntil([&] { return horde.IsAttacking(); }, 0.5));
    // The limit is the charge plus 0.1 s, so the strike has to land as the charge ends. The wait
    // stops at the first loss of health, which lets the next check measure one strike alone.
    ASSERT_TRUE(StepUntil([&] { return Health() < before; }, horde.chargeTime + 0.1));
    EXPECT_FLOAT_EQ(Health(), before - horde.damage) << "one strike at level 0";
    EXPECT_FLOAT_EQ(Glow(horde), 0) << "the glow is off once the strike has landed";
}

TEST_F(EnemyKindsTest, ADodgeOutOfTheStrikeZoneDuringTheChargeAvoidsTheStrike) {
    PlaceWarrior({0, 0, 0});
    HordeEnemy& horde = Place<HordeEnemy>(content::kHordePrefab, {0, 0, -6});
    ASSERT_TRUE(StepUntil([&] { return horde.IsAttacking(); }, 5));
    // Stopping at 30 percent of the charge leaves the other 70 percent for the dodge to carry the
    // warrior out of the zone.
    rt->StepSeconds(horde.chargeTime * 0.3);
    EXPECT_GT(Glow(horde), 0) << "the charge glows";
    Swipe({0, 200});  // away from the enemy: a dodge
    ASSERT_EQ(Warrior().state, PlayerController::StateType::Dodging);
    const float before = Health();
    ASSERT_TRUE(StepUntil([&] { return Warrior().state == PlayerController::StateType::Idle; }, 1));
    EXPECT_GT(WarriorAt().z, 2.5f);
    // Walking again means the attack has run its course. Comparing health any earlier would also
    // pass while the strike was still to come.
    ASSERT_TRUE(StepUntil([&] { return horde.IsWalking(); }, 3)) << "the strike went by";
    EXPECT_FLOAT_EQ(Health(), before);
}

// --- The shooter ---

TEST_F(EnemyKindsTest, AShotFliesAlongTheLastAimThroughOtherEnemiesAndHitsTheWarrior) {
    PlaceWarrior({0, 0, 0});
    // In the line of fire: a shot passes through enemies.
    SentinelEnemy& inTheWay = PlaceEnemy({0.3f, 0, -3});
    RangedEnemy& ranged = Place<RangedEnemy>(content::kRangedPrefab, {0, 0, -6});
    ASSERT_TRUE(StepUntil([&] { return ranged.IsAttacking(); }, 1));
    EXPECT_TRUE(ranged.attackIndicatorObject->activeSelf());
    rt->StepSeconds(ranged.chargeTime * 0.5);
    // The line's length is its local x scale, which grows with the charge towards 1. Halfway
    // through it should be near 0.5, and the bounds of 0.3 and 0.7 leave room for the steps around
    // it.
    const float grown = ranged.attackIndicator->localScale().x;
    EXPECT_GT(grown, 0.3f);
    EXPECT_LT(grown, 0.7f);
    EXPECT_LT(Vector3::Angle(ranged.attackIndicator->right(), ranged.transform().forward()), 0.5f)
        << "the line grows out along the enemy's facing";

    // The warrior steps aside just before the shot: the shot follows the last aim, while the
    // enemy's own facing still lags behind it.
    ASSERT_TRUE(StepUntil([&] { return ranged.attackIndicator->localScale().x > 0.92f; }, 1));
    // Seen from the shooter at z = -6, moving from (0, 0, 0) to (3, 0, 0) turns the aim by about
    // 27 degrees, since atan(3 / 6) is 26.6. That is wide enough to tell the aim from the lagging
    // facing.
    PlaceWarrior({3, 0, 0});
    ASSERT_TRUE(StepUntil([] { return !engine::FindObjectsOfType<Projectile>().empty(); }, 0.5));
    EXPECT_FALSE(ranged.attackIndicatorObject->activeSelf()) << "the line goes as the shot leaves";
    Projectile& shot = *engine::FindObjectsOfType<Projectile>()[0];
    EXPECT_FLOAT_EQ(shot.damage, ranged.damage);
    const Vector3 aim = (WarriorAt() - ranged.transform().position()).normalized();
    // The Ref turns false when the shot is destroyed, which is how the wait below sees its end.
    // The plain reference may only be used before that.
    const engine::Ref<Projectile> alive(shot);
    const Vector3 from = shot.transform().position();
    rt->Steps(3);
    // The direction comes from the distance covered in three steps, so it checks the real flight
    // and not the way the shot's model is turned.
    const Vector3 flight = (shot.transform().position() - from).normalized();
    EXPECT_LT(Vector3::Angle(flight, aim), 0.5f);
    EXPECT_GT(Vector3::Angle(ranged.transform().forward(), aim), 1.0f);

    const float before = Health();
    ASSERT_TRUE(StepUntil([&] { return !alive; }, content::kBoltLifetime));
    EXPECT_FLOAT_EQ(Health(), before - ranged.damage) << "it ended on the warrior";
    EXPECT_FLOAT_EQ(inTheWay.Health(), inTheWay.MaxHealth());
}

TEST_F(EnemyKindsTest, AShotThatMeetsAPillarEndsThereAndHurtsNobody) {
    PlaceWarrior({-3.5f, 0, -1.5f});
    RangedEnemy& ranged = Place<RangedEnemy>(content::kRangedPrefab, {-3.5f, 0, -8});
    ASSERT_TRUE(StepUntil([] { return !engine::FindObjectsOfType<Projectile>().empty(); }, 3));
    Projectile& shot = *engine::FindObjectsOfType<Projectile>()[0];
    const engine::Ref<Projectile> alive(shot);
    Vector3 last = shot.transform().position();
    ASSERT_TRUE(StepUntil(
        [&] {
            // The position is read only while the shot exists, so after the wait it holds the last
            // place seen before the end, which can be up to one step short of the pillar.
            if (alive) last = alive->transform().position();
            return !alive;
        },
        content::kBoltLifetime));
    EXPECT_FLOAT_EQ(Health(), Warrior().MaxHealth());
    EXPECT_NEAR(last.z, -5.25f, 0.6f) << "it ended at the pillar's face";
    EXPECT_TRUE(ranged.IsTargetable());
}

TEST_F(EnemyKindsTest, AShotWhoseWarriorIsGoneFliesOnToTheWall) {
    PlaceWarrior({0, 0, 0});
    Place<RangedEnemy>(content::kRangedPrefab, {0, 0, -6});
    ASSERT_TRUE(StepUntil([] { return !engine::FindObjectsOfType<Projectile>().empty(); }, 3));
    const engine::Ref<Projectile> shot(engine::FindObjectsOfType<Projectile>()[0]);
    // Removed at once, before another step runs, so the shot spends the rest of its flight without
    // a target. The Ref to the shot is taken beforehand, and nothing after this line may call
    // Warrior().
    engine::Object::DestroyImmediate(Warrior().gameObject());
    Vector3 last;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (shot) last = shot->transform().position();
            return !shot;
        },
        content::kBoltLifetime));
    EXPECT_GT(last.z, 9.0f) << "it met the far wall (its face at z = 10)";
    rt->StepSeconds(3);  // the shooter goes on without a target to aim at
}

// --- The heavy ---

struct SlamCase {
    const char* name;
    float offset;  // of the warrior's centre from the edge of the ring
    bool hit;
};

class TrollSlam : public EnemyKindsTest, public ::testing::WithParamInterface<SlamCase> {};

TEST_P(TrollSlam, TheSlamHitsOnlyInsideItsFullyGrownRing) {
    // The slam reaches a body and not just its centre, so the warrior's radius is added to the
    // slam's own to get the greatest distance between centres that still counts.
    const float reach = content::kTrollSlamRadius + content::kWarriorBodyRadius;
    // The heavy stands at z = -4, so an offset of 0 would put the warrior's centre exactly on the
    // edge. The cases use -0.3 and 0.3 to stay clear of rounding on either side.
    PlaceWarrior({0, 0, -4 + reach + GetParam().offset});
    // Its wander ranges hold only where it stands: it slams at once, where it was placed.
    TrollEnemy& troll =
        Place<TrollEnemy>(content::kTrollPrefab, {0, 0, -4}, Vector3::left, [](TrollEnemy& t) {
            // Both ranges shrink to one value, x = 0 and z = -4, which is the spawn point. They
            // must be set before start-up, or a wander goal could be picked from the prefab's
            // ranges.
            t.horizontalFieldSize = {0, 0};
            t.verticalFieldSize = {-4, -4};
        });
    ASSERT_TRUE(StepUntil([&] { return troll.attackVisualObject->activeSelf(); }, 2));
    // It was spawned facing left, 90 degrees away from the warrior, so a facing within 2 degrees
    // can only come from its turn.
    EXPECT_LT(Vector3::Angle(troll.transform().forward(), Vector3::forward), 2)
        << "it turned to the warrior before the charge";
    // A hit during the slam is shrugged off.
    ASSERT_TRUE(troll.TryTakeDamage(1));
    const float before = Health();
    Vector3 ringAtImpact;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The visual going off marks the moment of impact. Until then the ring's scale is
            // stored at each check, so the value kept is from the last one before the slam landed.
            if (!troll.attackVisualObject->activeSelf()) return true;
            ringAtImpact = troll.attackRangeIndicator->Find("Fill")->lossyScale();
            return false;
        },
        troll.chargeTime + 0.2));
    // The fill's world scale is compared as a diameter, hence twice the reach.
    EXPECT_NEAR(ringAtImpact.x, 2 * reach, 0.1f) << "the ring had grown to the slam's reach";
    EXPECT_FLOAT_EQ(Health(), GetParam().hit ? before - troll.damage : before);
}

INSTANTIATE_TEST_SUITE_P(Fight, TrollSlam,
                         ::testing::Values(SlamCase{"JustInside", -0.3f, true},
                                           SlamCase{"JustOutside", 0.3f, false}),
                         [](const auto& tp) { return tp.param.name; });

TEST_F(EnemyKindsTest, TheHeavyWandersWithFootstepsAndAHitOnTheMoveProvokesASlam) {
    PlaceWarrior({0, 0, 6});
    TrollEnemy& troll =
        Place<TrollEnemy>(content::kTrollPrefab, {-4, 0, -7}, Vector3::forward, [](TrollEnemy& t) {
            // The ranges leave the single goal (4, -7), so the walk is a straight 8 units along x
            // from the spawn point at x = -4.
            t.horizontalFieldSize = {4, 4};
            t.verticalFieldSize = {-7, -7};
        });
    int steps[2] = {0, 0};
    troll.character->onStepLeft.AddListener([&] { ++steps[0]; });
    troll.character->onStepRight.AddListener([&] { ++steps[1]; });
    ASSERT_TRUE(troll.IsWalking());
    rt->StepSeconds(2);
    EXPECT_GE(steps[0], 1);
    EXPECT_GE(steps[1], 1);
    EXPECT_GT(troll.BodyPosition().x, -3) << "on its way to the far side";
    EXPECT_TRUE(troll.IsWalking());

    ASSERT_TRUE(troll.TryTakeDamage(1));
    EXPECT_FALSE(troll.IsWalking()) << "the hit stopped it";
    const double hitAt = Now();
    ASSERT_TRUE(StepUntil([&] { return troll.attackVisualObject->activeSelf(); }, 3));
    // The wait is the delay after a hit plus the time spent aiming, and the 0.05 s of slack is
    // about three frames.
    EXPECT_GE(Now() - hitAt, troll.delayAfterHitAttack + troll.aimAtPlayerTime - 0.05)
        << "the slam it answers with waits first";
}

// --- Killed in the middle of an attack ---

struct MidAttackCase {
    const char* name;
    const char* prefab;
};

class KilledMidAttack : public EnemyKindsTest,
                        public ::testing::WithParamInterface<MidAttackCase> {};

TEST_P(KilledMidAttack, StopsTheAttackDealsNothingAndSinksAway) {
    PlaceWarrior({0, 0, 0});
    const char* prefab = GetParam().prefab;
    BaseEnemy* enemy = nullptr;
    // The kinds show their attack through different members, so each branch wraps its own check in
    // a function and the rest of the test works on the base type. The wrapped references hold only
    // while the enemy exists.
    std::function<bool()> attacking;
    // The swarm enemy keeps this default because it has no separate object to show. Its telegraph
    // is the glow, which is checked for all three kinds after the kill.
    std::function<bool()> telegraphShown = [] { return false; };
    // Converting one side to a string compares the characters. Two plain pointers would compare
    // addresses.
    if (prefab == std::string(content::kHordePrefab)) {
        auto& e = Place<HordeEnemy>(prefab, {0, 0, -2});
        attacking = [&e] { return e.IsAttacking(); };
        enemy = &e;
    } else if (prefab == std::string(content::kRangedPrefab)) {
        auto& e = Place<RangedEnemy>(prefab, {0, 0, -6});
        attacking = [&e] { return e.IsAttacking(); };
        telegraphShown = [&e] { return e.attackIndicatorObject->activeSelf(); };
        enemy = &e;
    } else {
        auto& e = Place<TrollEnemy>(prefab, {0, 0, -2}, Vector3::forward, [](TrollEnemy& t) {
            t.horizontalFieldSize = {0, 0};
            t.verticalFieldSize = {-2, -2};
        });
        attacking = [&e] { return e.attackVisualObject->activeSelf(); };
        telegraphShown = attacking;
        enemy = &e;
    }
    ASSERT_TRUE(StepUntil(attacking, 3));
    rt->StepSeconds(0.3);
    const engine::Ref<BaseEnemy> alive(enemy);
    ASSERT_TRUE(enemy->TryTakeDamage(1e6f));
    EXPECT_FALSE(telegraphShown());
    EXPECT_FLOAT_EQ(Glow(*enemy), 0);
    const float groundBefore = enemy->transform().position().y;
    // Halfway through the sinking the body is clearly lower but not yet removed, so its position
    // can still be read.
    rt->StepSeconds(enemy->sinkDelay + enemy->sinkDuration * 0.5);
    EXPECT_FLOAT_EQ(Health(), Warrior().MaxHealth()) << "the broken attack never landed";
    EXPECT_TRUE(engine::FindObjectsOfType<Projectile>().empty());
    ASSERT_TRUE(alive);
    EXPECT_LT(enemy->transform().position().y, groundBefore - 0.3f) << "the body sinks";
    // Half the sinking is left, so a full duration is ample. The limit is read before the stepping
    // starts, while the enemy still exists.
    ASSERT_TRUE(StepUntil([&] { return !alive; }, enemy->sinkDuration));
}

INSTANTIATE_TEST_SUITE_P(Fight, KilledMidAttack,
                         ::testing::Values(MidAttackCase{"Swarm", content::kHordePrefab},
                                           MidAttackCase{"Shooter", content::kRangedPrefab},
                                           MidAttackCase{"Heavy", content::kTrollPrefab}),
                         [](const auto& tp) { return tp.param.name; });

TEST_F(EnemyKindsTest, ASwarmEnemyKnockedBackByAKillingDashSinksInsteadOfWalkingOn) {
    PlaceWarrior({0, 0, -7});
    HordeEnemy& horde = Place<HordeEnemy>(content::kHordePrefab, {0, 0, -4.5f}, Vector3::back);
    // One point of health makes the dash's hit fatal, so the knock-back and the death come from
    // the same blow.
    horde.maxHealth = 1;
    horde.SetHealth(1);
    const engine::Ref<HordeEnemy> alive(horde);
    // The same swipe is a dodge in the earlier test, where the enemy is behind the warrior. Here
    // the enemy stands 2.5 units ahead, so it becomes a dash.
    Swipe({0, 200});
    ASSERT_TRUE(StepUntil([&] { return horde.IsDead(); }, 0.5)) << "the dash killed it";
    rt->StepSeconds(horde.sinkDelay + horde.sinkDuration * 0.6);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(horde.agent->enabled()) << "its knock-back ended, but the body stays off the mesh";
    EXPECT_LT(horde.transform().position().y, -0.3f);
}

}  // namespace
}  // namespace fighttest
