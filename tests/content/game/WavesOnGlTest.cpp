// A wave drawn in a real window: the three kinds in their own colours with their health bars, the
// shooter's aim line and the heavy's slam ring in the danger hue while they charge.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/game/Horde.h"
#include "content/game/Ranged.h"
#include "content/game/Troll.h"
#include "content/game/Warrior.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "src/enemies/HordeEnemy.h"
#include "src/enemies/RangedEnemy.h"
#include "src/enemies/TrollEnemy.h"
#include "tests/content/game/SceneOnGl.h"

namespace fighttest {
namespace {

// Places single enemies in a booted fight scene on GL, so the test decides who stands where. One
// test follows them until both telegraphs show, then takes one frame and counts coloured pixels
// around points of the world.
class WavesOnGl : public FightOnGlTest {
protected:
    // The enemy faces the world's origin: at (5.5, 0, 1.5) it looks along (-5.5, 0, -1.5), so `at`
    // must not be the origin itself. The prefab must carry a T on its root, as the result is
    // dereferenced. `before` runs before the next step, in time to change fields ahead of the
    // enemy's first frame.
    template <typename T>
    T& Place(const char* prefab, Vector3 at, const std::function<void(T&)>& before = {}) {
        const Vector3 towards(-at.x, 0, -at.z);
        engine::GameObject* go = engine::Object::Instantiate(
            engine::Prefab(prefab), at, engine::Quaternion::LookRotation(towards));
        T& enemy = *go->GetComponent<T>();
        enemy.spawnTime = 0.05f;
        if (before) before(enemy);
        return enemy;
    }
};

TEST_F(WavesOnGl, AWaveShowsEachKindInItsColourAndTheirTelegraphsInTheDangerHue) {
    Boot();
    NoSwings();
    rt->StepSeconds(1);  // the splash has faded
    std::vector<HordeEnemy*> swarm;
    for (const Vector3& at :
         {Vector3(-4.5f, 0, -6.5f), Vector3(-3, 0, -7.5f), Vector3(-1.5f, 0, -8.5f)})
        swarm.push_back(&Place<HordeEnemy>(content::kHordePrefab, at));
    // The heavy slams where it stands, to the warrior's upper left.
    TrollEnemy& troll =
        Place<TrollEnemy>(content::kTrollPrefab, {-2.5f, 0, 3.5f}, [](TrollEnemy& t) {
            // Both ends of each range are equal, which leaves x = -2.5, z = 3.5 as the one point
            // of the field: the spot it was placed on.
            t.horizontalFieldSize = {-2.5f, -2.5f};
            t.verticalFieldSize = {3.5f, 3.5f};
        });
    rt->StepSeconds(0.5);
    // Placed half a second after the heavy so that the two charges overlap in the one frame that
    // is captured.
    RangedEnemy& ranged = Place<RangedEnemy>(content::kRangedPrefab, {5.5f, 0, 1.5f});
    ASSERT_TRUE(StepUntil(
        [&] {
            return troll.attackVisualObject->activeSelf() &&
                   troll.attackRangeIndicator->localScale().x > 0.7f;
        },
        3));
    ASSERT_TRUE(ranged.attackIndicatorObject->activeSelf()) << "the shooter is charging too";
    rt->Step();

    std::vector<engine::Color32> pixels;
    ASSERT_TRUE(engine::Screenshot::ReadPixels(W(), H(), pixels));
    ASSERT_TRUE(engine::Screenshot::WritePng((dir / "wave.png").string(), W(), H()));
    if (const char* keep = std::getenv("QUILL_WAVE_SHOT"))
        engine::Screenshot::WritePng(keep, W(), H());
    // Swapped only after the pixels are read, because GL leaves the back buffer undefined after a
    // swap.
    window().SwapBuffers();

    // The hues compare channels with each other, so shading matters little: (60, 140, 120) is
    // teal. The channels are promoted to int, so adding to them cannot wrap.
    const auto teal = [](engine::Color32 c) { return c.g > c.r + 40 && c.b > c.r + 30; };
    const auto violet = [](engine::Color32 c) { return c.b > c.g + 40 && c.r > c.g + 15; };
    const auto slate = [](engine::Color32 c) {
        return c.b > c.r + 12 && c.b > c.g + 4 && c.b > 70 && c.r < 150;
    };
    // Looser in green than red: (220, 120, 60) is danger but not red.
    const auto danger = [](engine::Color32 c) { return c.r > 200 && c.g < 170 && c.b < 110; };
    const auto red = [](engine::Color32 c) { return c.r > 170 && c.g < 90 && c.b < 90; };

    // Each comparison adds 0 or 1, so these count enemies, not pixels. `bars` runs on through the
    // second loop: 3 + 2 = 5.
    int swarmSeen = 0, bars = 0;
    for (HordeEnemy* e : swarm) {
        swarmSeen += CountNear(pixels, e->BodyPosition() + Vector3(0, 0.6f, 0), 16, teal) > 25;
        bars += CountNear(pixels, e->healthbarSocket->position(), 22, red) > 15;
    }
    EXPECT_EQ(swarmSeen, 3) << "the swarm, teal";
    EXPECT_GT(CountNear(pixels, ranged.BodyPosition() + Vector3(0, 1.1f, 0), 22, violet), 40)
        << "the shooter, violet";
    EXPECT_GT(CountNear(pixels, troll.BodyPosition() + Vector3(0, 1.8f, 0), 30, slate), 150)
        << "the heavy, slate and big";
    for (BaseEnemy* e : {static_cast<BaseEnemy*>(&ranged), static_cast<BaseEnemy*>(&troll)})
        bars += CountNear(pixels, e->healthbarSocket->position(), 26, red) > 15;
    EXPECT_EQ(bars, 5) << "a health bar over every enemy";

    // The aim line runs from the shooter towards the warrior; the ring round the heavy.
    const Vector3 alongLine = ranged.transform().position() + ranged.transform().forward() * 4.0f;
    EXPECT_GT(CountNear(pixels, alongLine + Vector3(0, 0.05f, 0), 10, danger), 20)
        << "the aim line";
    // The indicator's scale is the share of the full reach shown so far. Sampling at 0.9 of it
    // stays inside the edge while the disc still grows.
    const float ring = troll.attackRangeIndicator->localScale().x *
                       (content::kTrollSlamRadius + content::kWarriorBodyRadius);
    const Vector3 onRing = troll.transform().position() + Vector3(ring * 0.9f, 0.03f, 0);
    EXPECT_GT(CountNear(pixels, onRing, 8, danger), 30) << "the slam's disc";
}

}  // namespace
}  // namespace fighttest
