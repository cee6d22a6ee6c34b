// A fight frame with its effects, drawn in a real window: a kill's shards and gold sparks on their
// way to the warrior, a struck enemy flashing, the heal's glow round the warrior and a portal
// opening where an enemy comes in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/game/FightEffects.h"
#include "content/game/Horde.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "src/effects/ParticleStarter.h"
#include "tests/content/game/SceneOnGl.h"

namespace fighttest {
namespace {

class FightEffectsOnGl : public FightOnGlTest {};

TEST_F(FightEffectsOnGl, AFightFrameShowsTheKillTheFlashTheGlowAndThePortal) {
    Boot();
    NoSwings();
    PlaceWarrior({0, 0, -1});
    std::vector<SentinelEnemy*> enemies = PlaceDemoEnemies();
    ASSERT_EQ(enemies.size(), 5u);
    rt->StepSeconds(2);  // the splash has faded, the enemies have come out
    for (SentinelEnemy* e : enemies)
        e->attackReach = -1;

    SentinelEnemy& fallen = *enemies[1];  // up the arena, to the right
    const Vector3 fell = fallen.BodyPosition();
    ASSERT_TRUE(fallen.TryTakeDamage(fallen.Health()));
    rt->StepSeconds(0.3);
    const Vector3 portalAt{5.5f, 0, 8.5f};
    engine::Object::Instantiate(engine::Prefab(content::kHordePrefab), portalAt,
                                engine::Quaternion::identity);
    Warrior().heal.feedbacks->PlayFeedbacks();
    rt->StepSeconds(0.2);
    SentinelEnemy& struck = *enemies[2];
    ASSERT_TRUE(struck.TryTakeDamage(1));
    rt->Step();

    std::vector<engine::Color32> pixels;
    ASSERT_TRUE(engine::Screenshot::ReadPixels(W(), H(), pixels));
    ASSERT_TRUE(engine::Screenshot::WritePng((dir / "fight-effects.png").string(), W(), H()));
    if (const char* keep = std::getenv("QUILL_FIGHT_EFFECTS_SHOT"))
        engine::Screenshot::WritePng(keep, W(), H());
    window().SwapBuffers();

    const auto gold = [](engine::Color32 c) { return c.r > 200 && c.g > 150 && c.b < 120; };
    const auto flash = [](engine::Color32 c) { return c.r > 235 && c.g > 230 && c.b > 215; };
    const auto green = [](engine::Color32 c) { return c.g > c.r + 30 && c.g > c.b + 30; };
    const auto portal = [](engine::Color32 c) { return c.b > 170 && c.b > c.r + 40; };
    const auto shard = [](engine::Color32 c) { return c.b > c.r + 40 && c.b > 90; };

    // The sparks between the fallen enemy and the warrior, and the shards round where it fell.
    const Vector3 chest = Warrior().transform().position() + Vector3(0, 1.1f, 0);
    const Vector3 between = Vector3::Lerp(fell + Vector3(0, 1.2f, 0), chest, 0.5f);
    int sparks = CountNear(pixels, between, 140, gold);
    EXPECT_GT(sparks, 20) << "the gold sparks on their way";
    EXPECT_GT(CountNear(pixels, fell + Vector3(0, 0.5f, 0), 70, shard), 30) << "the shards";
    EXPECT_GT(CountNear(pixels, struck.BodyPosition() + Vector3(0, 1.2f, 0), 30, flash), 60)
        << "the struck enemy's flash";
    EXPECT_GT(CountNear(pixels, chest, 50, green), 100) << "the heal's glow";
    EXPECT_GT(CountNear(pixels, portalAt, 40, portal), 60) << "the spawn portal";
}

}  // namespace
}  // namespace fighttest
