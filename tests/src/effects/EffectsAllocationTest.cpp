// Counts every allocation of the suite's program, to show that a frame full of running effects
// (homing particles, bursts, the effect queue, followers, colour, texture and vertex-colour
// animation, gradients, flickers, shakes and pulses) allocates nothing once their buffers have
// grown.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "src/effects/AnimatedGradient.h"
#include "src/effects/AnimatedTextureOffset.h"
#include "src/effects/AverageVelocity.h"
#include "src/effects/CameraShake.h"
#include "src/effects/ColorAnimation.h"
#include "src/effects/MaterialFlickerFeedback.h"
#include "src/effects/ParticleEffectStarter.h"
#include "src/effects/ParticleSeek.h"
#include "src/effects/ParticleStarter.h"
#include "src/effects/PulseEffect.h"
#include "src/effects/ScorePosition.h"
#include "src/effects/Stalker.h"
#include "src/effects/VertexColorizer.h"
#include "tests/src/effects/EffectsScene.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace engine;
using namespace Quillmere;
using bench::allocations;

// A minimal queue whose bursts emit real particles, so the queue's own work is measured together
// with the emission it triggers.
class CoinQueue : public ParticleEffectStarter<ScorePosition> {
protected:
    void HandleBurst(ScorePosition info) override {
        // The move has to come before the emission, which takes place where the system stands at
        // that moment.
        effectTransform->SetPosition(info.position);
        control->Emit(info.amount);
    }
};

// What the game's events would do every frame: bursts, requests, hits and recolours.
class Events : public Behaviour {
public:
    // Plain pointers that the test fills in before the first step; Update uses them without a null
    // check.
    ParticleStarter* starter = nullptr;
    CoinQueue* queue = nullptr;
    FeedbackPlayer* hit = nullptr;
    CameraShake* shake = nullptr;
    VertexColorizer* colorizer = nullptr;
    AnimatedGradient gradient;
    AverageVelocity velocity;
    CameraShake::ShakeData light;

    void Update() override {
        // Counting starts at 1, so the feedback first plays in frame 4, the shake in frame 10 and
        // the gradient gains a key in frame 3.
        const float f = static_cast<float>(++frame_);
        starter->Burst(Vector3(f * 0.01f, 0, 0));
        queue->Queue({{0, 0, f * 0.01f}, 2});
        if (frame_ % 4 == 0) hit->PlayFeedbacks();
        if (frame_ % 10 == 0) shake->Shake(light);
        // The colour changes a little from frame to frame, so a repeated value cannot be skipped
        // as already set.
        colorizer->SetColor(Color(0.5f, f * 0.001f, 0, 1));
        if (frame_ % 3 == 0) gradient.Add(Color::red, 0);
        gradient.Move(0.1f);
        velocity.Register({f, 0, 0}, f * 0.25f);
    }

private:
    int frame_ = 0;
};

// Builds a system that emits just when told to: it does not play on awake and its rate over time
// is zero.
ParticleSystem& WorldSystem(GameObject& go) {
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.main().playOnAwake = false;
    // In world space, particles already out stay where they are when the object moves on to the
    // next burst.
    ps.main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps.main().startLifetime = 2.0f;
    // The cap bounds the particle count, so the particle buffers have a largest size to reach.
    ps.main().maxParticles = 200;
    ps.emission().rateOverTime = 0.0f;
    ps.Stop();
    return ps;
}

using EffectsAllocation = quill::test::EffectsScene;

TEST_F(EffectsAllocation, AFrameOfRunningEffectsAllocatesNothing) {
    Make("Camera", {0, 5, -10}).AddComponent<Camera>();
    GameObject& warrior = Make("Warrior", {0, 0, 5});

    for (int i = 0; i < 10; ++i) {
        GameObject& coins = Make("Coins");
        ParticleSystem& ps = WorldSystem(coins);
        ps.main().startSpeed = 3.0f;
        auto& seek = coins.AddComponent<ParticleSeek>();
        seek.system = &ps;
        seek.target = &warrior.transform();
        seek.dieDistance = 0.5f;
        ps.Emit(20);

        auto& follower = Make("Follower", {static_cast<float>(i), 0, 0}).AddComponent<Stalker>();
        // Alternates the two movement types, five followers each, so that both code paths are
        // measured.
        follower.movementType =
            i % 2 ? Stalker::MovementType::SmoothDamp : Stalker::MovementType::MoveTowards;
        follower.target = &warrior.transform();
        follower.offset = {0, 1, 0};

        MeshRenderer& cube = Cube("Enemy", Color::white);
        auto& colour = cube.gameObject().AddComponent<ColorAnimation>();
        colour.renderer = &cube;
        // Keeps the colours animating through all 100 steps; the check at the end of the test
        // relies on it.
        colour.noStop = true;
        colour.startColor = Color::white;
        colour.toColor = Color::red;
        auto& pulse = cube.gameObject().AddComponent<PulseEffect>();
        // Looping keeps the pulse running in the measured steps as well.
        pulse.loop = true;
        pulse.pulseCurve = AnimationCurve::Linear(0, 0, 1, 0.2f);
    }

    GameObject& sparks = Make("Sparks");
    auto& starter = sparks.AddComponent<ParticleStarter>();
    starter.system = &WorldSystem(sparks);
    starter.justPlay = false;
    starter.burstAmount = 3;

    // The builder puts the particle system on the queue's own object and hands it to control,
    // which HandleBurst emits from.
    rt.RegisterPrefab("CoinQueue", [](GameObject& go) {
        go.AddComponent<CoinQueue>().control = &WorldSystem(go);
    });
    auto& queue = *Object::Instantiate(Prefab("CoinQueue"))->GetComponent<CoinQueue>();

    MeshRenderer& floor = Cube("Floor", Color::gray);
    auto& scroll = floor.gameObject().AddComponent<AnimatedTextureOffset>();
    scroll.sourceMaterial = floor.sharedMaterial();
    scroll.speed = {0.05f, 0.0f};
    auto& colorizer = floor.gameObject().AddComponent<VertexColorizer>();
    colorizer.meshFilter = floor.gameObject().GetComponent<MeshFilter>();

    MeshRenderer& body = Cube("WarriorBody", Color::yellow);
    auto& hit = Make("Hit").AddComponent<FeedbackPlayer>();
    auto& flicker = hit.AddFeedback<MaterialFlickerFeedback>();
    flicker.targetRenderers = {Ref<Renderer>(&body)};
    flicker.flickerMaterial = Material::Create("Unlit/Color");

    auto& shake = Make("ShakenCamera").AddComponent<CameraShake>();
    auto& events = Make("Events").AddComponent<Events>();
    // Wired before the first step, since the first Update already uses the starter, the queue and
    // the colorizer.
    events.starter = &starter;
    events.queue = &queue;
    events.hit = &hit;
    events.shake = &shake;
    events.colorizer = &colorizer;

    for (auto* c : FindObjectsOfType<ColorAnimation>())
        c->StartAnim();
    for (auto* p : FindObjectsOfType<PulseEffect>())
        p->Pulse();

    // In 40 steps the rarest event, the shake every tenth frame, has happened four times, so each
    // kind of event has run before counting starts.
    rt.Steps(40);  // buffers grow to what the effects need
    // Read after the warm-up, so the allocations of building the scene are left out. The counter
    // covers the whole program, so nothing else may allocate between the two readings.
    const long long before = allocations.load();
    // These are frames 41 to 100: 15 more feedback plays, 6 more shakes and 20 more gradient keys.
    rt.Steps(60);
    EXPECT_EQ(allocations.load() - before, 0);
    // The effects really ran.
    EXPECT_GT(starter.system->particleCount(), 0);
    // Without these last checks the test would also pass if the effects had stopped or never
    // started, as idle effects need no memory.
    EXPECT_TRUE(FindObjectsOfType<ColorAnimation>().front()->IsAnimating());
}

}  // namespace
