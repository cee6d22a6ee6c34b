// The waves of the game scene, headless: where each wave's enemies appear, the power-up offer after
// the right waves with the next wave waiting for the choice, and a scene reloaded in the middle of
// a fight.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/game/Horde.h"
#include "content/game/Ranged.h"
#include "content/game/Troll.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/enemies/EnemySpawner.h"
#include "src/enemies/HordeEnemy.h"
#include "src/enemies/Projectile.h"
#include "src/enemies/RangedEnemy.h"
#include "src/enemies/TrollEnemy.h"
#include "src/game/UIController.h"
#include "src/ui/UI_HealthBars.h"
#include "src/ui/UI_Powerup.h"
#include "src/ui/UI_Powerups.h"
#include "src/ui/UI_WorldSpace.h"
#include "tests/content/game/FightScene.h"

namespace fighttest {
namespace {

using Quillmere::MinMaxInt;
using Wave = EnemySpawner::Wave;

// Zero to zero: a wave with this range spawns none of that kind. A Wave lists its ranges in the
// order horde, ranged, troll.
const MinMaxInt kNone{0, 0};

// Turns the waves on before the scene boots. A test assigns configureSpawner, calls Boot, then
// follows the fight through WaveCount and KillWave.
struct WavesTest : ::testing::Test, FightScene {
    WavesTest() { waves = true; }
    void TearDown() override { Shutdown(); }

    // Looks the instance up on each call, so after a reload it gives the new scene's spawner.
    // Valid only once Boot has made one.
    EnemySpawner& Spawner() const { return *EnemySpawner::i; }

    // Leaves out enemies that are dead but still exist as objects; those still in their spawn
    // phase are included.
    static std::vector<BaseEnemy*> Living() {
        std::vector<BaseEnemy*> living;
        for (BaseEnemy* e : engine::FindObjectsOfType<BaseEnemy>())
            if (!e->IsDead()) living.push_back(e);
        return living;
    }

    // Waits for wave `n` to be out of its spawn phase, then kills it; false if it never comes.
    bool KillWave(int n) {
        // The emptiness check matters because all_of is true for an empty range: without it the
        // wait could end with the count already at n and no enemy to hit.
        if (!StepUntil(
                [&] {
                    const auto living = Living();
                    return Spawner().WaveCount() == n && !living.empty() &&
                           std::all_of(living.begin(), living.end(),
                                       [](BaseEnemy* e) { return e->IsTargetable(); });
                },
                6))
            return false;
        // Far more damage than health, so one hit is enough. The deaths are not checked here;
        // callers see them by what the spawner does next.
        for (BaseEnemy* e : Living())
            e->TryTakeDamage(1e6f);
        return true;
    }

    // Corners 0 and 2 are diagonal, so their midpoint is the centre: (100, 50) and (300, 150) give
    // (200, 100). The target must really be a RectTransform, since the cast is unchecked.
    void Tap(const engine::Transform& target) {
        std::array<Vector3, 4> corners;
        static_cast<const engine::RectTransform&>(target).GetWorldCorners(corners);
        const Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        engine::InputSource::BeginTouch(0, centre);
        // Press and release fall in separate frames, so the UI sees the finger down before it sees
        // it lifted.
        rt->Step();
        engine::InputSource::EndTouch(0, centre);
        rt->Step();
    }
};

TEST_F(WavesTest, EachKindsWaveSpawnsOnDistinctPointsAwayFromTheWarrior) {
    Vector3 warriorAt;
    // Must be assigned before Boot. It also fills in warriorAt, which the distance checks below
    // read.
    configureSpawner = [&](EnemySpawner& s) {
        // Equal ends make the counts exact: five, four and three enemies, one kind a wave.
        s.startingWaves = {{{5, 5}, kNone, kNone}, {kNone, {4, 4}, kNone}, {kNone, kNone, {3, 3}}};
        s.delayAfterWave = 0.1f;
        // Far beyond the three waves played here, so no offer holds up the next one.
        s.wavesPerPowerUp = 100;
        // The warrior starts by a spawn point, so that the point cannot be used.
        warriorAt = s.spawnPoints[0]->position() + Vector3(0.5f, 0, 0.5f);
        Warrior().body->SetPosition(warriorAt);
    };
    Boot();
    const EnemySpawner& spawner = Spawner();
    const char* kinds[] = {"horde", "ranged", "troll"};
    for (int wave = 1; wave <= 3; ++wave) {
        SCOPED_TRACE(kinds[wave - 1]);
        ASSERT_TRUE(StepUntil([&] { return spawner.WaveCount() == wave; }, 3));
        rt->Step();  // their start-up: health is theirs from then on
        const std::vector<BaseEnemy*> living = Living();
        // Follows the ranges set above: 6 - 1 = 5, 6 - 2 = 4, 6 - 3 = 3.
        ASSERT_EQ(living.size(), static_cast<std::size_t>(6 - wave));
        // Two enemies on one point would collapse into one entry, so the set is as large as the
        // list only if all places differ.
        std::set<std::pair<float, float>> places;
        for (BaseEnemy* e : living) {
            const bool rightKind = wave == 1   ? dynamic_cast<HordeEnemy*>(e) != nullptr
                                   : wave == 2 ? dynamic_cast<RangedEnemy*>(e) != nullptr
                                               : dynamic_cast<TrollEnemy*>(e) != nullptr;
            EXPECT_TRUE(rightKind);
            const Vector3 p = e->transform().position();
            places.insert({p.x, p.z});
            EXPECT_GT(Vector3::Distance(p, warriorAt), spawner.minDistFromPlayer);
            EXPECT_TRUE(std::any_of(
                spawner.spawnPoints.begin(), spawner.spawnPoints.end(),
                [&](const auto& point) { return Vector3::Distance(point->position(), p) < 0.05f; }))
                << "at a spawn point: " << p;
        }
        EXPECT_EQ(places.size(), living.size()) << "one enemy a point";
        EXPECT_EQ(Controller().uiController->waveCounter->text(), std::to_string(wave));
        // The next turn of the loop waits for a wave that comes only after this one is dead.
        ASSERT_TRUE(KillWave(wave));
    }
}

TEST_F(WavesTest, TheThirdClearedWaveOffersTwoPowerUpsTheHealForcedAndTheNextWaveWaits) {
    configureSpawner = [](EnemySpawner& s) {
        // The fourth wave is there so that something is left to wait while the offer after the
        // third is open. wavesPerPowerUp keeps its own value, which this test expects to be 3.
        s.startingWaves.assign(4, Wave{{1, 1}, kNone, kNone});
        s.delayAfterWave = 0.2f;
        s.delayBeforePowerUp = 0.2f;
    };
    Boot();
    NoSwings();
    UI_Powerups& screen = *Controller().uiController->powerups;
    ASSERT_TRUE(KillWave(1));
    ASSERT_TRUE(KillWave(2));
    EXPECT_FALSE(screen.IsActive) << "no offer after the first two waves";

    // The third wave arriving without a tap also shows that no offer was holding it back.
    ASSERT_TRUE(StepUntil([&] { return Spawner().WaveCount() == 3; }, 3));
    PlayerController& w = Warrior();
    // Three quarters of the threshold: with a maximum of 100 and a threshold of 0.4 this sets 30.
    // It is done before the kill, since the offer follows from that.
    w.SetHealth(w.MaxHealth() * w.heal.forceAtHealthPercent * 0.75f);
    ASSERT_TRUE(KillWave(3));
    ASSERT_TRUE(StepUntil([&] { return screen.IsActive; }, 1));
    EXPECT_TRUE(screen.gameObject().activeSelf());
    ASSERT_GE(screen.powerUpObjects.size(), 2u);
    // Cards beyond the two offered stay in the list but must be inactive.
    for (std::size_t k = 0; k < screen.powerUpObjects.size(); ++k)
        EXPECT_EQ(screen.powerUpObjects[k]->gameObject().activeSelf(), k < 2) << "card " << k;

    // Twenty times delayAfterWave, so only the open choice can explain the missing wave.
    rt->StepSeconds(4);
    EXPECT_EQ(Spawner().WaveCount(), 3) << "the next wave waits for the choice";
    EXPECT_TRUE(screen.IsActive);

    // Below its threshold the heal comes first: the first card heals.
    const float low = w.Health();
    Tap(screen.powerUpObjects[0]->transform());
    EXPECT_FALSE(screen.IsActive);
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(w.Health(), low + w.MaxHealth() * w.heal.percentage)
        << "the card tapped was the heal";
    ASSERT_TRUE(StepUntil([&] { return Spawner().WaveCount() == 4; }, 0.5));
}

TEST_F(WavesTest, ReloadingTheSceneInTheMiddleOfAWaveStartsAFreshFight) {
    configureSpawner = [](EnemySpawner& s) { s.startingWaves = {{{2, 2}, {2, 2}, {1, 1}}}; };
    Boot();
    // A projectile in flight means the reload has shots as well as enemies to clear away.
    ASSERT_TRUE(StepUntil([] { return !engine::FindObjectsOfType<Projectile>().empty(); }, 6))
        << "a shot in flight";
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle and could
    // not be tested after the reload.
    std::vector<engine::Ref<BaseEnemy>> old;
    for (BaseEnemy* e : Living())
        old.emplace_back(e);
    ASSERT_EQ(old.size(), 5u);
    const engine::Ref<EnemySpawner> oldSpawner(&Spawner());

    ASSERT_TRUE(engine::SceneManager::LoadScene(content::kGameScene));
    rt->Steps(2);
    EXPECT_FALSE(oldSpawner);
    ASSERT_NE(EnemySpawner::i, nullptr);
    EXPECT_TRUE(std::none_of(old.begin(), old.end(), [](const auto& e) { return bool(e); }));
    EXPECT_TRUE(engine::FindObjectsOfType<Projectile>().empty());
    EXPECT_EQ(Spawner().WaveCount(), 1) << "the new scene's fight starts from its first wave";
    // Compared with the enemies found now, not with a fixed five, so counts or health bars carried
    // over from the old fight would show as a surplus.
    EXPECT_EQ(Spawner().AliveEnemies(), static_cast<int>(Living().size()));
    EXPECT_EQ(Controller().worldSpace->healthBars->ActiveCount(),
              static_cast<int>(Living().size()));
    // Lets the new fight run on, so that anything still tied to the old scene's objects has time
    // to fail.
    rt->StepSeconds(3);
}

}  // namespace
}  // namespace fighttest
