/*
 * Tests the particle helpers: burst starters that queue or delay their emission, a seeker that
 * pulls particles to a target, one-off emission at a point, a self-sleeping effect queue and a
 * search for systems below an object. Most tests start from QuietSystem, whose particles neither
 * move nor expire by themselves within a test, so each change in count, position or velocity comes
 * from the helper in question. The tests then call the helper, step the quarter-second runtime and
 * read the live particles back in the order they were emitted. Only the homing test runs at the
 * finer default frame rate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/particles/EmitParams.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "src/effects/ComplexParticleSystem.h"
#include "src/effects/EasyEmitParticles.h"
#include "src/effects/ParticleBrain.h"
#include "src/effects/ParticleEffectStarter.h"
#include "src/effects/ParticleSeek.h"
#include "src/effects/ParticleStarter.h"
#include "src/effects/ScorePosition.h"
#include "src/effects/SetParticleShapeRadius.h"
#include "tests/src/effects/EffectsScene.h"

using namespace engine;
using namespace Quillmere;
using quill::test::EffectsScene;

namespace {

// A stopped world-space system that emits nothing by itself: still, long-lived particles born
// at the system's position.
ParticleSystem& QuietSystem(GameObject& go) {
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    // Stopped and cleared before the settings change, so no particle born under the old ones
    // remains to upset the counts.
    ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.SetRandomSeed(99);
    MainModule& main = ps.main();
    main.playOnAwake = false;
    // Far longer than any test here runs, so a particle that disappears was removed by a helper or
    // by Clear and did not die of age.
    main.startLifetime = 100.0f;
    main.startSpeed = 0.0f;
    main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.emission().rateOverTime = 0.0f;
    ps.shape().enabled = false;
    return ps;
}

std::vector<Particle> Read(const ParticleSystem& ps) {
    // The vector is sized first because GetParticles fills the space it is given.
    std::vector<Particle> out(static_cast<std::size_t>(ps.particleCount()));
    ps.GetParticles(out);
    return out;
}

struct ParticleHelpers : EffectsScene {
    GameObject& fx = Make("Sparks");
    ParticleSystem& ps = QuietSystem(fx);
};

TEST_F(ParticleHelpers, BurstsQueuedInAFrameHappenNextFrameOnePerPointInCallOrder) {
    auto& starter = Make("Starter").AddComponent<ParticleStarter>();
    starter.system = &ps;
    starter.justPlay = false;
    starter.burstAmount = 2;

    GameObject& chest = Make("Chest", {0, 0, 4});
    GameObject& wall = Make("Wall", {9, 9, 9});
    SphereCollider& wallCollider = wall.AddComponent<SphereCollider>();
    wallCollider.SetIsTrigger(true);
    // Two collisions with the same collider. The one with a contact bursts at that contact, (3, 0,
    // 0); the one without falls back to the collider's position, (9, 9, 9).
    Collision touching(wallCollider);
    touching.AddContact({{3, 0, 0}, Vector3::up, 0.0f});
    const Collision grazing(wallCollider);

    starter.Burst(Vector3(1, 0, 0));
    starter.Burst(chest.transform());
    starter.Burst(touching);
    starter.Burst(grazing);
    // Only the position counts here. The 30 is not used as an amount: like the other points this
    // one gets burstAmount, which makes 5 * 2 = 10 particles.
    starter.Burst(ScorePosition{{0, 5, 0}, 30});
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(starter.QueuedBursts(), 5);

    rt.Step();
    const std::vector<Vector3> expected = {{1, 0, 0}, {0, 0, 4}, {3, 0, 0}, {9, 9, 9}, {0, 5, 0}};
    const std::vector<Particle> live = Read(ps);
    ASSERT_EQ(live.size(), 2 * expected.size());
    // Two particles belong to each point, so i / 2 maps particles 0 and 1 to the first point, 2
    // and 3 to the second, and so on.
    for (std::size_t i = 0; i < live.size(); ++i)
        EXPECT_EQ(live[i].position, expected[i / 2]) << i;
    EXPECT_EQ(starter.QueuedBursts(), 0);
    rt.Step();
    EXPECT_EQ(ps.particleCount(), 10);  // each point burst once

    // In this mode the starter moves the system to the point and plays it, so the test looks at
    // the transform and the playing state instead of the particle count.
    starter.justPlay = true;
    starter.Burst(Vector3(2, 2, 2));
    rt.Step();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(fx.transform().position(), Vector3(2, 2, 2));
}

TEST_F(ParticleHelpers, DelayedBurstsWaitOnlyWhenTheirDelayIsZeroOrMore) {
    auto& starter = Make("Starter").AddComponent<ParticleStarter>();
    starter.system = &ps;
    // Each entry is a delay and an amount. A negative delay runs on without waiting, while 0 still
    // gives up one frame, which is why the last 4 come a frame after the 3 and the 1.
    starter.emitBursts = {{-1.0f, 2}, {0.5f, 3}, {-1.0f, 1}, {0.0f, 4}};
    EXPECT_TRUE(starter.HasEmitArray());
    starter.Burst(99);  // the amount is ignored with an array
    std::vector<int> counts = {ps.particleCount()};
    for (int i = 0; i < 4; ++i) {
        rt.Step();
        counts.push_back(ps.particleCount());
    }
    // 2 at once; half a second (two frames) later 3 and, without waiting, 1; a frame later 4.
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 6, 10, 10}));

    ps.Clear();
    starter.emitBursts.clear();
    // Without an array the particles go out one at a time. The delay is exactly one frame, so the
    // first comes within the call, the other two in the next two frames, and then the count stands
    // still.
    starter.betweenDelay = 0.25f;
    starter.Burst(3);
    counts = {ps.particleCount()};
    for (int i = 0; i < 3; ++i) {
        rt.Step();
        counts.push_back(ps.particleCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3}));

    ps.Clear();
    // A negative delay drops the waiting between particles, and an amount of -1 stands for
    // maxParticles. The Clear above leaves room for all seven.
    starter.betweenDelay = -1.0f;
    ps.main().maxParticles = 7;
    starter.Burst(-1);  // the whole budget, at once
    EXPECT_EQ(ps.particleCount(), 7);
}

TEST_F(ParticleHelpers, StartColourReadsAndWritesTheMainModule) {
    auto& starter = Make("Starter").AddComponent<ParticleStarter>();
    starter.system = &ps;
    starter.SetStartColor(Color::red);
    EXPECT_EQ(ps.main().startColor.mode, ParticleSystemGradientMode::Color);
    EXPECT_EQ(starter.StartColor(), Color::red);
    starter.SetStartGradient(MinMaxGradient(Color::black, Color::white));
    EXPECT_EQ(starter.StartGradient().mode, ParticleSystemGradientMode::TwoColors);

    ParticleBrain brain(ps);
    brain.SetStartColor(Color::blue);
    EXPECT_EQ(brain.StartColor(), Color::blue);
    // World space, no play on awake and no emission are what SetupForBursting must bring about, so
    // the system is first put into the opposite state.
    ps.main().simulationSpace = ParticleSystemSimulationSpace::Local;
    ps.main().playOnAwake = true;
    ps.Play();
    brain.SetupForBursting();
    EXPECT_EQ(ps.main().simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_FALSE(ps.main().playOnAwake);
    EXPECT_FALSE(ps.isEmitting());
}

// Emits still particles at the given world points.
void Seed(ParticleSystem& ps, std::initializer_list<Vector3> points) {
    // One set of parameters serves all the points, with only the position changed. Particles are
    // emitted in list order, so the last point is the last particle read back.
    EmitParams params;
    for (const Vector3& p : points) {
        params.position = p;
        ps.Emit(params, 1);
    }
}

TEST_F(ParticleHelpers, SeekingParticlesArePulledToTheTargetAndDieWithinDieDistance) {
    GameObject& warrior = Make("Warrior", {0, 0, 0});
    struct Case {
        float dieDistance;
        int survivors;
    };
    // The particles lie 1, 3 and 6 units from the target. Neither a negative distance nor 0 kills
    // any of them, 2.0 takes the first, and 3.5 takes the first two.
    const Case cases[] = {{-1.0f, 3}, {0.0f, 3}, {2.0f, 2}, {3.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dieDistance);
        ps.Clear();
        Seed(ps, {{0, 0, 1}, {0, 0, -3}, {6, 0, 0}});
        auto& seek = fx.AddComponent<ParticleSeek>();
        seek.system = &ps;
        seek.target = &warrior.transform();
        seek.dieDistance = c.dieDistance;
        seek.force = 8.0f;
        rt.Step();
        EXPECT_EQ(ps.particleCount(), c.survivors);
        // Offsets run from particle to target, so the one at z 1 gives -1. It is reported even in
        // the cases where the same step kills it.
        EXPECT_EQ(seek.minDistance, Vector3(0, 0, -1));  // the nearest one's offset
        EXPECT_FLOAT_EQ(seek.mag, 1.0f);
        EXPECT_EQ(seek.diff, Vector3(-6, 0, 0));  // the last one's
        // Each survivor is pulled straight at the target: force * frame time.
        const std::vector<Particle> live = Read(ps);
        // The particle at x 6 survives every case and is emitted last. The pull of 8 over a frame
        // of 0.25 gives it a speed of 2 towards the origin.
        EXPECT_EQ(live.back().velocity, Vector3(-2, 0, 0));
        // Each case adds a new seeker; leaving the old one would have two pulling the same
        // particles and double the speed.
        Object::DestroyImmediate(seek);
    }
}

// At the game's 60 frames a second, which keeps a coin's step short of the width of the catch.
struct Homing : ::testing::Test {
    Runtime rt;
};

TEST_F(Homing, CoinsAllReachTheirTargetAndAreGone) {
    GameObject& fx = GameObject::Create("Coins");
    ParticleSystem& ps = QuietSystem(fx);
    GameObject& warrior = GameObject::Create("Warrior");
    warrior.transform().SetPosition({2, 0, 10});
    Seed(ps, {{0, 0, 0}, {1, 0, 0}, {-3, 0, 2}, {4, 0, -1}, {0, 0, 6}});
    auto& seek = fx.AddComponent<ParticleSeek>();
    seek.system = &ps;
    seek.target = &warrior.transform();
    seek.force = 30.0f;
    seek.dieDistance = 0.5f;
    int frames = 0;
    // The cap of 120 frames, two seconds at this rate, makes a seek that never catches its
    // particles fail the test and not hang it.
    while (ps.particleCount() > 0 && frames < 120) {
        rt.Step();
        ++frames;
    }
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_LT(frames, 120);
}

TEST_F(ParticleHelpers, SeekingWorksInTheSystemsOwnSpace) {
    fx.transform().SetPosition({10, 0, 0});
    fx.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    ps.main().simulationSpace = ParticleSystemSimulationSpace::Local;
    ps.Emit(1);  // at the system's origin
    GameObject& warrior = Make("Warrior", {10, 0, 4});
    auto& seek = fx.AddComponent<ParticleSeek>();
    seek.system = &ps;
    seek.target = &warrior.transform();
    // Negative, so that no particle is killed and the offset is all that the step has to show.
    seek.dieDistance = -1.0f;
    rt.Step();
    // The offset is in the system's frame; turned back into the world it points at the target.
    EXPECT_LT(Vector3::Distance(fx.transform().TransformDirection(seek.diff), {0, 0, 4}), 1e-4f);
    EXPECT_FLOAT_EQ(seek.mag, 4.0f);
}

TEST_F(ParticleHelpers, EasyEmitPutsOneParticleAtAWorldPointFromTheShape) {
    ps.shape().enabled = true;
    ps.shape().shapeType = ParticleSystemShapeType::Cone;
    // With no angle and no radius the cone sends each particle straight along its own z axis from
    // a single point, so the velocity shows exactly how the shape was turned.
    ps.shape().angle = 0.0f;
    ps.shape().radius = 0.0f;
    ps.main().startSpeed = 2.0f;
    auto& emit = fx.AddComponent<EasyEmitParticles>();
    emit.system = &ps;
    emit.EmitParticle(Vector3(1, 2, 3));
    emit.EmitParticle(Vector3(0, 0, 5), Vector3(0, 90, 0));
    GameObject& muzzle = Make("Muzzle", {7, 0, 0});
    // A turn of -90 degrees about x points the forward axis up, hence the expected velocity of (0,
    // 2, 0).
    muzzle.transform().SetEulerAngles({-90, 0, 0});
    emit.EmitParticle(muzzle.transform());
    const std::vector<Particle> live = Read(ps);
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[0].position, Vector3(1, 2, 3));
    EXPECT_LT(Vector3::Distance(live[0].velocity, {0, 0, 2}), 1e-4f);
    EXPECT_EQ(live[1].position, Vector3(0, 0, 5));
    EXPECT_LT(Vector3::Distance(live[1].velocity, {2, 0, 0}), 1e-4f);  // the shape turned
    EXPECT_EQ(live[2].position, Vector3(7, 0, 0));
    EXPECT_LT(Vector3::Distance(live[2].velocity, {0, 2, 0}), 1e-4f);

    auto& radius = fx.AddComponent<SetParticleShapeRadius>();
    radius.system = &ps;
    radius.SetRadius(3);
    radius.SetRadiusThickness(0.25f);
    EXPECT_EQ(ps.shape().radius, 3.0f);
    EXPECT_EQ(ps.shape().radiusThickness, 0.25f);
}

// A starter as the game would write one: each request bursts its amount at its point.
class ScoreBurst : public ParticleEffectStarter<ScorePosition> {
public:
    std::vector<int> handled;
    Transform* where() const { return effectTransform.get(); }

protected:
    void HandleBurst(ScorePosition info) override {
        // Moved before emitting, so the particles are born at the requested point. In world space
        // those of an earlier request stay where they were when the system moves on to the next.
        effectTransform->SetPosition(info.position);
        control->Emit(info.amount);
        handled.push_back(info.amount);
    }
};

// Counts the frames whose Update reached it, to show an idle starter is not stepped.
class UpdateCount : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(ParticleHelpers, TheEffectQueueDrainsOnceInTheNextFrameAndThenSleeps) {
    rt.RegisterPrefab("CoinBurst", [](GameObject& go) {
        GameObject& child = GameObject::Create("Coins", &go.transform());
        ParticleSystem& coins = QuietSystem(child);
        // Set to local on purpose: the later check for world space then shows that the starter
        // itself switched it.
        coins.main().simulationSpace = ParticleSystemSimulationSpace::Local;
        go.AddComponent<ScoreBurst>().control = &coins;
    });
    // This starter has no system to control, and it must turn itself off as soon as it is
    // instantiated.
    rt.RegisterPrefab("Broken", [](GameObject& go) { go.AddComponent<ScoreBurst>(); });

    GameObject* broken = Object::Instantiate(Prefab("Broken"));
    EXPECT_FALSE(broken->GetComponent<ScoreBurst>()->enabled());

    GameObject* root = Object::Instantiate(Prefab("CoinBurst"));
    auto& starter = *root->GetComponent<ScoreBurst>();
    ParticleSystem& coins = *root->GetComponentInChildren<ParticleSystem>();
    EXPECT_EQ(starter.where(), &coins.transform());
    EXPECT_EQ(coins.main().simulationSpace, ParticleSystemSimulationSpace::World);
    rt.Step();
    EXPECT_FALSE(starter.enabled());  // nothing queued: off after its first step

    // Queueing wakes the sleeping starter, so callers need not enable it. The next step handles
    // both requests in order and puts it back to sleep.
    starter.Queue({{1, 0, 0}, 2});
    starter.Queue({{0, 0, 1}, 3});
    EXPECT_TRUE(starter.enabled());
    EXPECT_EQ(starter.QueuedCount(), 2);
    rt.Step();
    EXPECT_EQ(starter.handled, (std::vector<int>{2, 3}));
    EXPECT_EQ(starter.QueuedCount(), 0);
    EXPECT_FALSE(starter.enabled());
    const std::vector<Particle> live = Read(coins);
    ASSERT_EQ(live.size(), 5u);
    // The first request made particles 0 and 1 and the second 2 to 4, so the first and last
    // particle show both points.
    EXPECT_EQ(live[0].position, Vector3(1, 0, 0));
    EXPECT_EQ(live[4].position, Vector3(0, 0, 1));

    rt.Steps(3);
    EXPECT_EQ(starter.handled.size(), 2u);

    // Requests for a system that is gone are dropped, and the starter goes back to sleep.
    Object::DestroyImmediate(coins.gameObject());
    starter.Queue({{0, 0, 0}, 1});
    rt.Step();
    EXPECT_EQ(starter.QueuedCount(), 0);
    EXPECT_FALSE(starter.enabled());
    EXPECT_EQ(starter.handled.size(), 2u);
}

// Gives the template a concrete type that AddComponent can take; the test uses only Get() and the
// list it fills.
class Layers : public ComplexParticleSystem<int> {};

TEST_F(ParticleHelpers, AComplexSystemFindsEverySystemBelowItInactiveOnesToo) {
    auto& layers = fx.AddComponent<Layers>();
    GameObject& smoke = Make("Smoke", {}, &fx.transform());
    QuietSystem(smoke);
    GameObject& embers = Make("Embers", {}, &smoke.transform());
    QuietSystem(embers);
    // Switched off before the search, to show that inactive objects are still visited.
    embers.SetActive(false);
    Make("Empty", {}, &fx.transform());
    // The list starts with the object's own system and goes down parent before child: Sparks,
    // Smoke, Embers. Empty has no system and adds no entry, which leaves three.
    layers.Get();
    ASSERT_EQ(layers.systems.size(), 3u);
    EXPECT_EQ(layers.systems[0].get(), &ps);
    EXPECT_EQ(layers.systems[2].get(), embers.GetComponent<ParticleSystem>());
}

}  // namespace
