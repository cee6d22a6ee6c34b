// The soft disc under everything that moves in the fight: the warrior, each enemy kind and the
// gold, following its body over the floor, and an enemy's fading as its body sinks away.

#include <gtest/gtest.h>

#include <string>

#include "content/game/Coin.h"
#include "content/game/Horde.h"
#include "content/game/Ranged.h"
#include "content/game/Sentinel.h"
#include "content/game/Troll.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "src/enemies/BaseEnemy.h"
#include "tests/content/game/FightScene.h"

namespace fighttest {
namespace {

struct ShadowsTest : ::testing::Test, FightScene {
    void SetUp() override { Boot(); }
    void TearDown() override { Shutdown(); }
};

TEST_F(ShadowsTest, EverythingThatMovesCastsAShadowThatFollowsIt) {
    const engine::BlobShadow* warrior = Warrior().gameObject().GetComponent<engine::BlobShadow>();
    ASSERT_NE(warrior, nullptr) << "the warrior";
    PlaceWarrior({1.5f, 0, -2});
    EXPECT_NEAR(warrior->bounds().center.x, 1.5f, 0.05f);
    EXPECT_NEAR(warrior->bounds().center.z, -2.0f, 0.05f);
    EXPECT_GT(warrior->currentOpacity(), 0.3f);

    for (const char* prefab :
         {content::kSentinelPrefab, content::kHordePrefab, content::kRangedPrefab,
          content::kTrollPrefab, content::kCoinPrefab}) {
        SCOPED_TRACE(prefab);
        // It is made at (-3, 0, 4) and then moved to (4, 0, 6), so a shadow left behind at the
        // spawn point would fail the checks.
        engine::GameObject* go = engine::Object::Instantiate(
            engine::Prefab(prefab), Vector3(-3, 0, 4), engine::Quaternion::identity);
        ASSERT_NE(go, nullptr);
        const auto* shadow = go->GetComponent<engine::BlobShadow>();
        ASSERT_NE(shadow, nullptr);
        EXPECT_GT(shadow->radius(), 0.0f);
        go->transform().SetPosition({4, 0, 6});
        // No frame passes between the move and this check, so the bounds must follow the body at
        // once, not at the next update.
        EXPECT_NEAR(shadow->bounds().center.x, 4.0f, 1e-3f);
        EXPECT_NEAR(shadow->bounds().center.z, 6.0f, 1e-3f);
        EXPECT_NEAR(shadow->bounds().center.y, engine::BlobShadow::kLift, 1e-3f);
        EXPECT_GT(shadow->currentOpacity(), 0.3f);
        // Removed on the spot, so that the next prefab, made at the same place, doesn't meet this
        // one.
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(ShadowsTest, AKilledEnemysShadowFadesAsItsBodySinks) {
    NoSwings();
    SentinelEnemy& enemy = PlaceEnemy({0, 0, 6}, false, 1);
    // The shadow goes with its enemy. The reference then turns false, which ends the loop below
    // and serves as the last check; a plain pointer would be left dangling.
    const engine::Ref<engine::BlobShadow> shadow =
        enemy.gameObject().GetComponent<engine::BlobShadow>();
    ASSERT_TRUE(shadow);
    const float standing = shadow->currentOpacity();
    ASSERT_GT(standing, 0.3f);
    ASSERT_TRUE(enemy.TryTakeDamage(100));
    // The fade is watched from just after the sink begins.
    rt->StepSeconds(enemy.sinkDelay + 0.1f);
    float last = standing;
    bool faded = false, gone = false;
    // The frame limit only stops a body that is never removed from hanging the test.
    for (int frame = 0; frame < 600 && shadow; ++frame) {
        const float now = shadow->currentOpacity();
        EXPECT_LE(now, last + 1e-5f) << "never darkens again while sinking";
        // Only a value between the two ends counts: from 0.5 standing, 0.3 would do, but 0.48 or 0
        // would not. A shadow that went straight to 0 would leave this false.
        faded = faded || (now > 0.0f && now < standing - 0.05f);
        gone = gone || now == 0.0f;
        last = now;
        rt->Step();
    }
    EXPECT_TRUE(faded) << "it fades, rather than going out at once";
    EXPECT_TRUE(gone) << "and is gone before the body is removed";
    EXPECT_FALSE(shadow) << "the body is removed at the end of its sink";
}

}  // namespace
}  // namespace fighttest
