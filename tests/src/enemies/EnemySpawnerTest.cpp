// The spawner's waves on small stand-in enemies: the order of the recipes, the enemy level, the
// choice of spawn points, what it does with a bad set-up, the enemies it counts and the power-ups
// it would offer.

#include "src/enemies/EnemySpawner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/enemies/BaseEnemy.h"
#include "src/enemies/Projectile.h"
#include "src/enemies/RangedEnemy.h"
#include "src/player/PlayerController.h"
#include "src/tutorial/Tutorial.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Prefab;
using engine::Vector3;
using Quillmere::MinMaxInt;
using Wave = EnemySpawner::Wave;

// An enemy that only waits to be killed.
class Grunt : public BaseEnemy {
public:
    // Gathers one level for each grunt that starts, in the order they start. Being static it
    // carries over from test to test, so it is cleared before each use.
    static inline std::vector<int> levels;
    void Start() override {
        BaseEnemy::Start();
        levels.push_back(Level());
    }
};

// A recipe of exactly n enemies of the third kind, the one that takes the troll template. Smallest
// and largest count are the same, so chance has no part in the size of the wave.
Wave Grunts(int n) {
    return {{0, 0}, {0, 0}, {n, n}};
}

// A warrior left at the origin, a spawner and four spawn points, with Grunt as the only template
// set. Delays are zero and a power-up is a thousand waves away, so nothing but the enemies
// themselves holds up the next wave. Tests change the spawner's fields before the first step,
// since that step already brings the first wave.
struct EnemySpawnerTest : ::testing::Test {
    quill::test::TempDir dir;
    engine::Runtime rt;
    PlayerController* warrior = nullptr;
    EnemySpawner* spawner = nullptr;
    std::vector<engine::Transform*> points;

    EnemySpawnerTest() {
        engine::Application::ResetForTests();
        engine::Application::SetPersistentDataPath(dir.str());
        // A fixed seed gives the random choices of points, waves and offers the same course on
        // every run.
        engine::Random::InitState(5);
        Grunt::levels.clear();
        rt.RegisterPrefab("Grunt", [](engine::GameObject& root) {
            // A short spawn phase, so that ClearWave soon finds the grunts targetable.
            root.AddComponent<Grunt>().spawnTime = 0.05f;
        });
        // This template makes an object without any component, so there is no enemy to find on it.
        rt.RegisterPrefab("NotAnEnemy", [](engine::GameObject&) {});
        rt.RegisterPrefab("Shot",
                          [](engine::GameObject& root) { root.AddComponent<Projectile>(); });
        rt.RegisterPrefab("Shooter", [](engine::GameObject& root) {
            root.AddComponent<RangedEnemy>().projectilePrefab = Prefab("Shot");
        });
        warrior = &engine::GameObject::Create("warrior").AddComponent<PlayerController>();
        spawner = &engine::GameObject::Create("spawner").AddComponent<EnemySpawner>();
        // The spawner stands away from all spawn points and faces the other way, so an enemy
        // placed at the spawner itself can be told by both position and rotation.
        spawner->transform().SetPositionAndRotation({0, 0, 20},
                                                    engine::Quaternion::Euler(0, 180, 0));
        for (const Vector3& p :
             {Vector3(10, 0, 0), Vector3(-10, 0, 0), Vector3(0, 0, 10), Vector3(0, 0, -10)})
            AddPoint(p);
        spawner->troll = Prefab("Grunt");
        spawner->delayAfterWave = 0;
        spawner->delayBeforePowerUp = 0;
        spawner->wavesPerPowerUp = 1000;
    }
    // This body runs before the members are destroyed, so the preferences are closed while the
    // directory they were pointed at is still there.
    ~EnemySpawnerTest() override { engine::PlayerPrefs::Close(); }

    // Enters the point in two lists: the spawner's own, and the fixture's, which is still there
    // when a test replaces the spawner and has to give the new one the same points.
    engine::Transform& AddPoint(const Vector3& at) {
        engine::Transform& t = engine::GameObject::Create("point").transform();
        t.SetPosition(at);
        spawner->spawnPoints.emplace_back(&t);
        points.push_back(&t);
        return t;
    }

    // Grunts that have died but are still in the scene are left out.
    std::vector<Grunt*> Alive() const {
        std::vector<Grunt*> alive;
        for (Grunt* g : engine::FindObjectsOfType<Grunt>())
            if (!g->IsDead()) alive.push_back(g);
        return alive;
    }

    // Kills the wave on the floor once it is out of its spawn phase; false if none comes.
    bool ClearWave() {
        // Steps until each living grunt is targetable, or gives up at the limit. The test for an
        // empty list is needed because all_of is true for an empty range: without it the wait
        // would end at once between two waves, with nobody to kill.
        if (!rt.StepUntil(
                [&] {
                    const auto alive = Alive();
                    return !alive.empty() && std::all_of(alive.begin(), alive.end(), [](Grunt* g) {
                        return g->IsTargetable();
                    });
                },
                120))
            return false;
        // The loop runs over a list of its own, so a grunt that dies on the way does not disturb
        // it. The damage is far above the health of any level used here.
        for (Grunt* g : Alive())
            g->TryTakeDamage(1e6f);
        return true;
    }
};

// The level is the number of waves past the fixed ones, divided by the spacing and rounded, with
// halves going to the even number. With one fixed wave and a spacing of two, waves 1 to 8 give 0,
// 0.5, 1, 1.5, 2, 2.5, 3 and 3.5, which round to 0, 0, 1, 2, 2, 2, 3 and 4. Waves within the fixed
// ones stay at level 0.
TEST_F(EnemySpawnerTest, LevelsRiseWithTheWavesBeyondTheFixedOnesRoundedHalfToEven) {
    const struct {
        int startingWaves, wavesPerEnemyLevel;
        std::vector<int> levels;
    } cases[] = {
        {1, 2, {0, 0, 1, 2, 2, 2, 3, 4}},
        {2, 1, {0, 0, 1, 2, 3, 4}},
        // No fixed waves: the very first is a random one, already at level 1.
        {0, 1, {1, 2, 3}},
        // A spacing below one wave counts as one.
        {0, 0, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startingWaves << " fixed waves, "
                                          << c.wavesPerEnemyLevel << " waves a level");
        // Each case needs a new spawner so that its wave count starts from zero. The old one is
        // destroyed at once, before its successor is made, so the two never exist together.
        engine::Object::DestroyImmediate(spawner->gameObject());
        spawner = &engine::GameObject::Create("spawner").AddComponent<EnemySpawner>();
        for (engine::Transform* p : points)
            spawner->spawnPoints.emplace_back(p);
        spawner->troll = Prefab("Grunt");
        spawner->delayAfterWave = 0;
        spawner->wavesPerPowerUp = 1000;
        // One grunt a wave, in the fixed and the random waves alike, so that the recorded levels
        // hold exactly one entry for each wave.
        spawner->startingWaves.assign(static_cast<std::size_t>(c.startingWaves), Grunts(1));
        spawner->randomWaves = {Grunts(1)};
        spawner->wavesPerEnemyLevel = c.wavesPerEnemyLevel;
        Grunt::levels.clear();
        for (std::size_t k = 0; k < c.levels.size(); ++k)
            ASSERT_TRUE(ClearWave()) << "wave " << k + 1;
        EXPECT_EQ(Grunt::levels, c.levels);
        // ClearWave returns right after the kill without stepping again, so the wave after the
        // last one has not come yet.
        EXPECT_EQ(spawner->WaveCount(), static_cast<int>(c.levels.size()));
    }
}

TEST_F(EnemySpawnerTest, EachEnemyOfAWaveTakesItsOwnPointAwayFromTheWarrior) {
    // About 1.41 units from the warrior at the origin, inside the limit of 2 set below. The four
    // points of the fixture, each 10 units away, remain for four grunts.
    engine::Transform& nearby = AddPoint({1, 0, 1});
    spawner->minDistFromPlayer = 2;
    spawner->startingWaves = {Grunts(4)};
    rt.Step();
    const std::vector<Grunt*> wave = engine::FindObjectsOfType<Grunt>();
    ASSERT_EQ(wave.size(), 4u);
    std::vector<Vector3> at;
    for (Grunt* g : wave) {
        const Vector3 p = g->transform().position();
        EXPECT_NE(p, nearby.position()) << "a point this near the warrior is not used";
        EXPECT_GT(Vector3::Distance(p, Vector3::zero), 2);
        EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                [&](engine::Transform* t) { return t->position() == p; }));
        at.push_back(p);
    }
    // Sorting by x and then z puts equal positions next to each other, which is what adjacent_find
    // needs to see a point used twice. Height can be left out because all points lie at y = 0.
    std::sort(at.begin(), at.end(), [](const Vector3& a, const Vector3& b) {
        return a.x != b.x ? a.x < b.x : a.z < b.z;
    });
    EXPECT_EQ(std::adjacent_find(at.begin(), at.end()), at.end()) << "one enemy a point";
    EXPECT_EQ(spawner->AliveEnemies(), 4);
    EXPECT_TRUE(spawner->HasAliveEnemies()) << "alive from creation, spawn phase included";
}

TEST_F(EnemySpawnerTest, EnemiesBeyondTheUsablePointsAreStackedAtTheSpawnerWithAnErrorEach) {
    // The warrior stands on the first point and so rules out that one alone: the others are about
    // 14 and 20 units from it.
    warrior->transform().SetPosition({10, 0, 0});
    spawner->minDistFromPlayer = 2;
    spawner->startingWaves = {Grunts(5)};
    engine::LogCapture log;
    rt.Step();
    const std::vector<std::string> errors = log.messages(engine::LogType::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& m) {
                                return m.find("Spawn points blocked") != std::string::npos;
                            }),
              2)
        << "three usable points for five enemies";
    int stacked = 0;
    for (Grunt* g : engine::FindObjectsOfType<Grunt>()) {
        // No spawn point lies where the spawner stands, so a grunt found there was not given a
        // point.
        if (g->transform().position() != spawner->transform().position()) continue;
        ++stacked;
        EXPECT_NEAR(
            engine::Quaternion::Angle(g->transform().rotation(), spawner->transform().rotation()),
            0, 0.01f);
    }
    EXPECT_EQ(stacked, 2);
    EXPECT_EQ(spawner->AliveEnemies(), 5);
}

TEST_F(EnemySpawnerTest, KindsWithoutATemplateOrWithOneThatIsNoEnemyAreLeftOutOfTheirWave) {
    spawner->ranged = Prefab("NotAnEnemy");
    // The first wave asks for two horde enemies, one ranged and one troll. The horde has no
    // template and the ranged template makes no enemy, so one grunt is left of the four.
    spawner->startingWaves = {{{2, 2}, {1, 1}, {1, 1}}, Grunts(1)};
    spawner->randomWaves = {Grunts(1)};
    engine::LogCapture log;
    rt.Step();
    EXPECT_TRUE(log.Contains("Wave 1 has no horde template: its 2 horde enemies are left out"));
    EXPECT_TRUE(log.Contains("'NotAnEnemy' is not an enemy"));
    EXPECT_EQ(spawner->AliveEnemies(), 1) << "only the grunt counts";
    ASSERT_TRUE(ClearWave());
    // A second wave can only come if the three enemies left out were never counted as alive;
    // otherwise the first wave would wait for them for ever.
    ASSERT_TRUE(ClearWave()) << "the wave was cleared by its one real enemy";
    EXPECT_EQ(spawner->WaveCount(), 2);
}

TEST_F(EnemySpawnerTest, AnEmptyRecipeIsClearedAtOnceAndNoRandomWavesEndTheWaves) {
    // The first recipe asks for nobody, and the random waves are left empty, so the list has
    // nothing to offer after the second.
    spawner->startingWaves = {Grunts(0), Grunts(1)};
    rt.Step();
    EXPECT_EQ(spawner->WaveCount(), 1);
    rt.Steps(2);
    EXPECT_EQ(spawner->WaveCount(), 2) << "nobody to wait for";
    engine::LogCapture log;
    ASSERT_TRUE(ClearWave());
    // Time enough for a third wave, as there is no delay after a wave; the count must stay where
    // it is.
    rt.StepSeconds(2);
    EXPECT_EQ(spawner->WaveCount(), 2);
    EXPECT_TRUE(log.Contains("No random waves to draw from: no more waves come"));
}

TEST_F(EnemySpawnerTest, AnEnemyRemovedWithoutDyingStopsCountingAndOutlivesTheSpawnerSafely) {
    spawner->startingWaves = {Grunts(2), Grunts(1)};
    rt.Step();
    std::vector<Grunt*> wave = engine::FindObjectsOfType<Grunt>();
    ASSERT_EQ(wave.size(), 2u);
    // The grunt goes without taking damage, so the spawner gets no death to count and must notice
    // the loss in another way.
    engine::Object::DestroyImmediate(wave[0]->gameObject());
    // Longer than the spawn time of 0.05 seconds, so that the remaining grunt can be hurt. The
    // grunt of the second wave is given the same wait below.
    rt.StepSeconds(0.2);
    wave[1]->TryTakeDamage(1e6f);
    rt.Steps(3);
    EXPECT_EQ(spawner->WaveCount(), 2) << "the vanished enemy held nothing up";

    rt.StepSeconds(0.2);
    std::vector<Grunt*> next = Alive();
    ASSERT_EQ(next.size(), 1u);
    engine::Object::DestroyImmediate(spawner->gameObject());
    EXPECT_EQ(EnemySpawner::i, nullptr);
    // True means that the damage was accepted, so the enemy really goes through its death with the
    // spawner gone. The step after it lets whatever the death set going run as well.
    EXPECT_TRUE(next[0]->TryTakeDamage(1e6f)) << "its death reaches no spawner";
    rt.Step();
}

TEST_F(EnemySpawnerTest, EachLiveEnemyIsFramedByTheCameraUntilItDies) {
    auto& group = engine::GameObject::Create("targets").AddComponent<engine::CameraTargetGroup>();
    // Set before the first step, so that the group is in place when the wave is created.
    spawner->targetGroup = group;
    spawner->startingWaves = {Grunts(2)};
    rt.Step();
    ASSERT_EQ(group.members().size(), 2u);
    for (const auto& m : group.members()) {
        EXPECT_FLOAT_EQ(m.weight, 1);
        EXPECT_FLOAT_EQ(m.radius, 1);
    }
    // Both grunts must be there and the first one out of its spawn phase, or the hit below would
    // not count.
    ASSERT_TRUE(
        rt.StepUntil([&] { return Alive().size() == 2 && Alive()[0]->IsTargetable(); }, 30));
    Alive()[0]->TryTakeDamage(1e6f);
    // Checked without a step after the hit: the dead grunt leaves the group and the count at once,
    // not on the next frame.
    EXPECT_EQ(group.members().size(), 1u);
    EXPECT_EQ(spawner->AliveEnemies(), 1);
}

TEST_F(EnemySpawnerTest, WavesWaitForTheTutorialToBeDone) {
    auto& tutorial = engine::GameObject::Create("tutorial").AddComponent<Tutorial>();
    spawner->startingWaves = {Grunts(1)};
    // Without the tutorial one step would have brought the first wave; here a whole second brings
    // none.
    rt.StepSeconds(1);
    EXPECT_EQ(spawner->WaveCount(), 0);
    // The tutorial's own practice enemies come through the spawner and count as alive.
    ASSERT_NE(spawner->SpawnEnemy(Prefab("Grunt"), *points[0], 0), nullptr);
    EXPECT_TRUE(spawner->HasAliveEnemies());
    tutorial.isDone = true;
    // The practice grunt is still alive at this point. The first wave comes all the same, so it
    // waits for the tutorial only and not for an empty floor.
    rt.Steps(2);
    EXPECT_EQ(spawner->WaveCount(), 1);
}

TEST_F(EnemySpawnerTest, ALevelTenEnemyHasTheHealthAndDamageOfItsLevel) {
    // Code defaults: 10 health and 10 damage at level 0, 10 and 5 more a level.
    BaseEnemy* enemy = spawner->SpawnEnemy(Prefab("Shooter"), *points[0], 10);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Level(), 10);
    // Health is 10 + 10 * 10 = 110, and the damage checked at the end is 10 + 10 * 5 = 60.
    EXPECT_FLOAT_EQ(enemy->MaxHealth(), 110);
    // The damage is read from a projectile actually fired, which shows that the level reaches the
    // shot and not only the enemy.
    ASSERT_TRUE(
        rt.StepUntil([] { return !engine::FindObjectsOfType<Projectile>().empty(); }, 60 * 5));
    // Checked after the enemy has started and fired, so starting has not put its health back to
    // that of level 0.
    EXPECT_FLOAT_EQ(enemy->Health(), 110);
    EXPECT_FLOAT_EQ(engine::FindObjectsOfType<Projectile>()[0]->damage, 60);
}

TEST_F(EnemySpawnerTest, OffersAreTwoAllowedPowerUpsOrTheHealFirstBelowItsThreshold) {
    rt.Step();
    PlayerController& w = *warrior;
    PowerUp* heal = &w.heal;
    // Offers are drawn at random, so one good pair proves little; the draw is repeated to give a
    // doubled power-up the chance to turn up.
    for (int k = 0; k < 30; ++k) {
        const std::vector<PowerUp*> offer = EnemySpawner::BuildOffer(w);
        ASSERT_EQ(offer.size(), 2u);
        EXPECT_NE(offer[0], offer[1]);
    }

    // The threshold is a share of the maximum health, and 0.99 puts the warrior just under it. The
    // heal must then come first each time, with some other power-up second.
    w.SetHealth(w.MaxHealth() * w.heal.forceAtHealthPercent * 0.99f);
    for (int k = 0; k < 30; ++k) {
        const std::vector<PowerUp*> offer = EnemySpawner::BuildOffer(w);
        ASSERT_EQ(offer.size(), 2u);
        EXPECT_EQ(offer[0], heal);
        EXPECT_NE(offer[1], heal);
    }
    // Exactly at the threshold is not below it.
    w.SetHealth(w.MaxHealth() * w.heal.forceAtHealthPercent);
    EXPECT_NE(EnemySpawner::BuildOffer(w)[0], heal);

    // Every unique power-up taken: the heal alone is left to offer.
    for (PowerUp* p : w.PowerUps()) {
        if (p == heal) continue;
        // Both steps are needed to take a power-up out of the choice: it must be unique and it
        // must have been taken.
        p->unique = true;
        p->Enable();
    }
    w.SetHealth(1);
    // With one power-up left the offer shrinks to one entry; it is not filled up with a second
    // heal.
    EXPECT_THAT(EnemySpawner::BuildOffer(w), ::testing::ElementsAre(heal));
    // A heal that may not be offered any more is still forced on a warrior that needs it.
    w.heal.unique = true;
    w.heal.enabled = true;
    EXPECT_THAT(EnemySpawner::BuildOffer(w), ::testing::ElementsAre(heal));
    w.SetHealth(w.MaxHealth());
    // At full health nothing forces the heal, and each power-up is unique and taken, so the offer
    // is empty.
    EXPECT_THAT(EnemySpawner::BuildOffer(w), ::testing::IsEmpty());
}

}  // namespace
