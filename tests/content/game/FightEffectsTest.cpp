// The fight's effects in the real game scene: what a kill, a hit, a dash, a slam, a heal and a
// spawn show, and the effects that run on their own (spinning coins, the floor's band).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/game/FightEffects.h"
#include "content/game/Horde.h"
#include "content/game/Troll.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/Particle.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "src/effects/AnimatedTextureOffset.h"
#include "src/effects/CameraShake.h"
#include "src/effects/Explode.h"
#include "src/effects/MaterialFlickerFeedback.h"
#include "src/effects/ParticleSeek.h"
#include "src/effects/ParticleStarter.h"
#include "src/effects/PulseEffect.h"
#include "src/enemies/EffectPool.h"
#include "src/enemies/TrollEnemy.h"
#include "src/player/Gold.h"
#include "tests/content/game/FightScene.h"

namespace fighttest {
namespace {

using content::FightEffects;
using content::FightShake;

// Triggers fight events in a booted scene and checks what they leave visible: particle counts,
// pooled objects, swapped materials, camera offsets and scales. The warrior starts at the origin
// and swings are off. A state is usually recorded first, the event fired, and a few frames stepped
// before comparing, because several effects start only on the next step. Materials are compared by
// identity, so snapshots have to be taken before the hit that changes them. Pooled effects are
// hidden when they finish and not destroyed, so pointers to them stay usable afterwards.
struct FightEffectsTest : ::testing::Test, FightScene {
    void SetUp() override {
        Boot();
        NoSwings();
        PlaceWarrior(Vector3::zero);
    }
    void TearDown() override { Shutdown(); }

    FightEffects& Fx() const {
        FightEffects* fx = FightEffects::Find();
        EXPECT_NE(fx, nullptr);
        return *fx;
    }
    Quillmere::CameraShake& Shake() const {
        return *engine::Camera::main()->GetComponent<Quillmere::CameraShake>();
    }

    // The drawn parts of a figure that flash when it is struck, with what they draw now.
    static std::vector<std::pair<engine::MeshRenderer*, const engine::Material*>> Lit(
        const engine::GameObject& root) {
        // The shader's name picks out the parts that flash and leaves out pieces drawn with other
        // shaders, such as the ring on the ground. Inactive children are searched too. The
        // material is kept as a plain pointer, used only to compare identity.
        std::vector<std::pair<engine::MeshRenderer*, const engine::Material*>> parts;
        for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (r->sharedMaterial()->shader().name() == "Standard")
                parts.emplace_back(r, r->sharedMaterial().get());
        }
        return parts;
    }
    static int Drawing(
        const std::vector<std::pair<engine::MeshRenderer*, const engine::Material*>>& parts,
        const engine::Material* m) {
        // Counts the parts whose shared material is this very object now. A copy that looks the
        // same would not count.
        int n = 0;
        for (const auto& [r, original] : parts)
            n += r->sharedMaterial().get() == m;
        return n;
    }
};

TEST_F(FightEffectsTest, AKillBurstsGoldThatHomesOnTheWarriorAndShattersTheEnemy) {
    SentinelEnemy& enemy = PlaceEnemy({1, 0, 5}, false, 5);
    FightEffects& fx = Fx();
    engine::ParticleSystem& sparks = *fx.coinBurst->system;
    EffectPool& shards = *fx.ShardsOf(content::kSentinelPrefab);
    // Both counts start from zero, so whatever is counted after the kill belongs to it.
    ASSERT_EQ(sparks.particleCount(), 0);
    ASSERT_EQ(shards.ActiveCount(), 0);

    ASSERT_TRUE(enemy.TryTakeDamage(100));
    // Queued for the starter's next step, at the fallen enemy's chest.
    EXPECT_EQ(fx.coinBurst->QueuedBursts(), 1);
    // The shards are handed out within the call that kills, while the sparks are only queued,
    // which is why their count is read after one more step.
    EXPECT_EQ(shards.ActiveCount(), 1);
    rt->Step();
    EXPECT_EQ(sparks.particleCount(), 10);
    EXPECT_NEAR(sparks.transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(sparks.transform().position().z, 5, 1e-4f);

    // The shards, handed out at the enemy, fly apart from the middle.
    std::vector<engine::Rigidbody*> pieces;
    for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
        if (body->gameObject().name() == "Shard") pieces.push_back(body);
    }
    ASSERT_FALSE(pieces.empty());
    // The pieces share a parent with the object that carries the blast, so it can be reached from
    // the first piece by going up one level and searching down.
    const Quillmere::Explode& blast =
        *pieces.front()->transform().parent()->GetComponentInChildren<Quillmere::Explode>();
    EXPECT_NEAR(blast.origin().x, 1, 1e-4f);
    EXPECT_NEAR(blast.origin().z, 5, 1e-4f);
    std::vector<float> before;
    // The starting distances are taken before any flight, in the same order as the pieces, so the
    // later loop can compare them by index.
    for (engine::Rigidbody* body : pieces)
        before.push_back(Vector3::Distance(body->position(), blast.origin()));
    // Past the kill's hit stop, a few tenths of a second of flight.
    rt->StepSeconds(0.4);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // A kinematic body would not be moved by forces, so this confirms that physics carries the
        // pieces. Each must also end at least 0.3 farther from the blast than it began.
        EXPECT_FALSE(pieces[k]->isKinematic());
        EXPECT_GT(Vector3::Distance(pieces[k]->position(), blast.origin()), before[k] + 0.3f);
    }

    // The sparks home in on the warrior's chest and go out as they reach it, long before their
    // lifetime (1.4 s at least) would end them.
    const Vector3 chest = Warrior().transform().position() + Vector3(0, 1.1f, 0);
    const double burst = Now();
    float nearest = 1e9f;
    // Sized to the system's own maximum, so one read can hold all the live particles and none is
    // missed in the search for the nearest.
    std::vector<engine::Particle> live(static_cast<std::size_t>(sparks.main().maxParticles));
    // The time limit ends the loop even if some sparks never arrive, and the count checked after
    // it then fails.
    while (sparks.particleCount() > 0 && Now() - burst < 2) {
        rt->Step();
        const int n = sparks.GetParticles(live);
        // Only the first n entries were filled by this read. Those beyond may hold particles from
        // an earlier step.
        for (int k = 0; k < n; ++k)
            nearest = std::min(
                nearest, Vector3::Distance(live[static_cast<std::size_t>(k)].position, chest));
    }
    EXPECT_EQ(sparks.particleCount(), 0);
    EXPECT_LT(Now() - burst, 1.3);
    EXPECT_LT(nearest, 1.2f);

    // Back in the pool, hidden, once their time is up.
    EXPECT_TRUE(StepUntil([&] { return shards.ActiveCount() == 0; }, 1.5));
    // The pieces can still be asked here because the pool switches them off and keeps them.
    for (engine::Rigidbody* body : pieces)
        EXPECT_FALSE(body->gameObject().activeInHierarchy());
}

TEST_F(FightEffectsTest, AHitFlickersTheStruckEnemyAndTheStruckWarriorAndThenGivesTheirLookBack) {
    SentinelEnemy& struck = PlaceEnemy({-2, 0, 5}, false, 50);
    SentinelEnemy& other = PlaceEnemy({2, 0, 5}, false, 50);
    // The looks are recorded before the hits, since a snapshot taken during the flash would store
    // the flash material as the original.
    const auto struckParts = Lit(struck.gameObject());
    const auto otherParts = Lit(other.gameObject());
    const auto warriorParts = Lit(Warrior().gameObject());
    // Taken from the enemy's feedback but also compared with what the warrior draws, so both have
    // to flash with the same material object.
    const engine::Material* flash =
        struck.hitFeedbacks->GetFeedback<Quillmere::MaterialFlickerFeedback>()
            ->flickerMaterial.get();
    ASSERT_NE(flash, nullptr);
    ASSERT_FALSE(struckParts.empty());
    ASSERT_FALSE(warriorParts.empty());

    ASSERT_TRUE(struck.TryTakeDamage(1));
    Warrior().TakeDamage(1);
    rt->Step();
    EXPECT_EQ(Drawing(struckParts, flash), static_cast<int>(struckParts.size()));
    EXPECT_EQ(Drawing(warriorParts, flash), static_cast<int>(warriorParts.size()));
    // The enemy that was not hit must not change, which shows that the renderers' materials are
    // swapped and the material that both enemies may share is not edited.
    EXPECT_EQ(Drawing(otherParts, flash), 0);
    // Its ring on the ground is no figure: it keeps its look.
    engine::Transform* ring = Warrior().transform().Find("RangeRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(ring->GetComponent<engine::MeshRenderer>()->sharedMaterial().get(), flash);

    // Four more steps are about 0.07 s, by which time the flash must be over and each part must
    // draw its recorded material again.
    rt->Steps(4);
    for (const auto* parts : {&struckParts, &warriorParts}) {
        for (const auto& [r, original] : *parts)
            EXPECT_EQ(r->sharedMaterial().get(), original) << r->gameObject().name();
    }
}

TEST_F(FightEffectsTest, EachBlowShakesTheCameraAsHardAsItLands) {
    struct Case {
        const char* what;
        std::function<void()> act;
        FightShake expected;
    };
    SentinelEnemy& target = PlaceEnemy({0, 0, 4}, false, 1000);
    engine::GameObject* trollObject = engine::Object::Instantiate(
        engine::Prefab(content::kTrollPrefab), Vector3(-4, 0, -6), engine::Quaternion::identity);
    ASSERT_NE(trollObject, nullptr);
    auto& troll = *trollObject->GetComponent<TrollEnemy>();
    rt->StepSeconds(2);
    engine::CameraRig& rig = *engine::CameraRig::main();
    // The cases run in this order on one scene. The deaths come last because the earlier entries
    // need the target, the heavy and the warrior alive, and the warrior's own death closes the
    // list.
    const std::vector<Case> cases = {
        {"the warrior's dash",
         [&] {
             Swipe({0, 240});
         },
         FightShake::Dash},
        {"a blow on the warrior", [&] { Warrior().TakeDamage(1); }, FightShake::Hurt},
        {"the heavy's slam", [&] { troll.hitGround->PlayFeedbacks(); }, FightShake::Slam},
        {"a step of the heavy",
         [&] {
             trollObject->transform()
                 .Find("TrollFeedbacks/StepLeft")
                 ->GetComponent<engine::FeedbackPlayer>()
                 ->PlayFeedbacks();
         },
         FightShake::Tremor},
        {"a kill", [&] { target.TryTakeDamage(5000); }, FightShake::Kill},
        {"the heavy's fall", [&] { troll.TryTakeDamage(5000); }, FightShake::Slam},
        {"the warrior's death", [&] { Warrior().TakeDamage(5000); }, FightShake::Death},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left running, so the shake found after the step was
        // started by this case.
        Shake().StopShake();
        c.act();
        rt->Step();
        EXPECT_TRUE(Shake().isShaking());
        EXPECT_EQ(Shake().shakeData().name, content::FightShakeName(c.expected));
        // In place of the rig's own shake, not on top of it.
        EXPECT_FALSE(rig.isShaking());
        rt->Step();
    }
}

TEST_F(FightEffectsTest, TheShakeRidesOnTheFramedShotAndKeepsThePlayersSwitch) {
    // Taken off, the shake moves the camera by just its offset: the rig framed the shot first.
    engine::Transform& camera = engine::Camera::main()->transform();
    Warrior().TakeDamage(1);
    rt->Steps(3);
    ASSERT_TRUE(Shake().isShaking());
    // The offset and the shaken position are read in the same frame, and the shake is stopped
    // without a step between. The difference in position is then the offset alone, with no camera
    // movement mixed in.
    const Vector3 offset = Shake().offset();
    ASSERT_GT(offset.magnitude(), 0.0f);
    const Vector3 shaken = camera.localPosition();
    Shake().StopShake();
    EXPECT_LT(Vector3::Distance(shaken - camera.localPosition(), offset), 1e-5f);

    // The player's switch is the rig's: off, nothing shakes the camera.
    engine::CameraRig::main()->SetShakesAllowed(false);
    rt->StepSeconds(1);
    Warrior().TakeDamage(1);
    rt->Steps(3);
    EXPECT_FALSE(Shake().isShaking());
}

TEST_F(FightEffectsTest, DroppedCoinsSpinUprightWhileTheyWait) {
    SentinelEnemy& enemy = PlaceEnemy({3, 0, 6}, false, 5);
    ASSERT_TRUE(enemy.TryTakeDamage(100));
    rt->StepSeconds(0.5);
    std::vector<Gold*> coins = engine::FindObjectsOfType<Gold>();
    ASSERT_FALSE(coins.empty());
    for (Gold* coin : coins) {
        engine::Transform& face = *coin->transform().Find("Face");
        // The face's own up is the axis that leans. Its angle from the vertical is measured before
        // and after the turn, so a coin that wobbled or straightened would fail.
        const Vector3 tiltAxis = face.rotation() * Vector3::up;
        const Vector3 facing = face.rotation() * Vector3::forward;
        rt->Steps(6);
        // Still tilted by the same 30 degrees from upright, turned about the vertical.
        const Vector3 axisNow = face.rotation() * Vector3::up;
        EXPECT_NEAR(Vector3::Angle(axisNow, Vector3::up), 30, 0.5f);
        EXPECT_NEAR(Vector3::Angle(tiltAxis, Vector3::up), 30, 0.5f);
        const Vector3 facingNow = face.rotation() * Vector3::forward;
        // The height is dropped from both directions because the lean would distort the angle
        // between them. The angle has no sign, so this checks the speed of the spin and not which
        // way it goes.
        const float turned =
            Vector3::Angle(Vector3(facing.x, 0, facing.z), Vector3(facingNow.x, 0, facingNow.z));
        // Six frames of a turn a 1.1 s: about 33 degrees.
        EXPECT_NEAR(turned, 360.0f * 6 / 60 / 1.1f, 4.0f);
    }
}

TEST_F(FightEffectsTest, AHealSwellsAGlowRoundTheWarriorThatFadesToNothing) {
    engine::Transform* glow = Warrior().transform().Find("HealGlow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->localScale(), Vector3::zero);
    Warrior().heal.feedbacks->PlayFeedbacks();
    float largest = 0;
    const double start = Now();
    auto& pulse = *glow->GetComponent<Quillmere::PulseEffect>();
    rt->Step();
    ASSERT_TRUE(pulse.IsPulsing());
    // Follows the pulse to its end and keeps the largest scale seen, since the final scale alone
    // would not show that the glow ever swelled. The 3 s limit stops the loop if it never ends.
    while (pulse.IsPulsing() && Now() - start < 3) {
        rt->Step();
        largest = std::max(largest, glow->localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    // The measured time includes the first step, and the tolerance of 0.05 s is about three
    // frames.
    EXPECT_NEAR(Now() - start, 1.25, 0.05);
    EXPECT_LT(glow->localScale().x, 0.05f);
}

TEST_F(FightEffectsTest, APortalOpensWhereAnEnemySpawnsAndClosesAsItStepsOut) {
    EffectPool& portals = *Fx().spawnPortals;
    const Vector3 at{-5.5f, 0, -8.5f};
    engine::GameObject* horde = engine::Object::Instantiate(engine::Prefab(content::kHordePrefab),
                                                            at, engine::Quaternion::identity);
    ASSERT_NE(horde, nullptr);
    rt->Steps(3);
    ASSERT_EQ(portals.ActiveCount(), 1);
    EffectPoolTimedObject* portal = nullptr;
    for (EffectPoolTimedObject* p : engine::FindObjectsOfType<EffectPoolTimedObject>()) {
        // Other pooled effects can carry the same component, so the portal is recognised by its
        // prefab's name.
        if (p->gameObject().name() == content::kSpawnPortalPrefab) portal = p;
    }
    ASSERT_NE(portal, nullptr);
    EXPECT_LT(Vector3::Distance(portal->transform().position(), at), 0.05f);
    rt->StepSeconds(0.3);
    EXPECT_GT(portal->transform().Find("Portal")->localScale().x, 0.9f);
    // Together with the earlier steps this is about 1.55 s after the spawn, by when the portal
    // must be back in its pool. It is only switched off, so the pointer can still be read.
    rt->StepSeconds(1.2);
    EXPECT_EQ(portals.ActiveCount(), 0);
    EXPECT_FALSE(portal->gameObject().activeSelf());
}

TEST_F(FightEffectsTest, TheFloorsBandDriftsSlowlyAndDrawsWithItsOwnCopy) {
    Quillmere::AnimatedTextureOffset& band = *Fx().floorDetail;
    const engine::Vector2 from = band.Value();
    rt->StepSeconds(2);
    const engine::Vector2 moved = band.Value() - from;
    // Over 2 s the band moves 0.06 across and 0.12 along, which is a drift of 0.03 and 0.06 a
    // second.
    EXPECT_NEAR(moved.x, 0.06f, 0.01f);
    EXPECT_NEAR(moved.y, 0.12f, 0.01f);
    const auto& drawn = band.GetComponent<engine::MeshRenderer>()->sharedMaterial();
    // The renderer draws the copy and not the source material, so the moving offset does not reach
    // anything else that draws with the source.
    EXPECT_EQ(drawn, band.SharedMaterial());
    EXPECT_NE(drawn, band.sourceMaterial);
    EXPECT_EQ(drawn->mainTextureOffset(), band.Value());
}

}  // namespace
}  // namespace fighttest
