// The effects helpers in a headless frame: what each kind costs per running instance, and a
// fight-like mix of them, with the heap allocations a steady frame makes (it should make none).
//
// BM_EmptyFrame is the frame with nothing in it, to read the others against. BM_Seekers: N
// particle systems of 40 world-space particles homing on a moving target (they are topped up as
// they arrive). BM_Followers: N followers, half moving straight and half on the spring.
// BM_ColourAnimators: N colour animations that never stop, each on a renderer's own material.
// BM_FightMix: N of each of those three, plus per frame a burst at a new point, a request to the
// effect queue, a vertex recolour, a travelling gradient, a scrolling floor, and every few frames
// a flicker and a camera shake. per_item is the frame's time over the helpers in it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "src/effects/AnimatedGradient.h"
#include "src/effects/AnimatedTextureOffset.h"
#include "src/effects/CameraShake.h"
#include "src/effects/ColorAnimation.h"
#include "src/effects/MaterialFlickerFeedback.h"
#include "src/effects/ParticleEffectStarter.h"
#include "src/effects/ParticleSeek.h"
#include "src/effects/ParticleStarter.h"
#include "src/effects/ScorePosition.h"
#include "src/effects/Stalker.h"
#include "src/effects/VertexColorizer.h"

namespace {

using namespace engine;
using namespace Quillmere;

constexpr int kParticlesPerSystem = 40;

void Report(benchmark::State& state, long long allocationsInLoop, int perFrame) {
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(allocationsInLoop) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * std::max(1, perFrame),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Walks the target round a circle, so that followers and seekers always have somewhere to go.
class Circler : public Behaviour {
public:
    void Update() override {
        const float t = Time::time();
        transform().SetPosition({6 * std::cos(t), 0, 6 * std::sin(t)});
    }
};

// Keeps a seeking system at its size: what arrives is replaced.
class TopUp : public Behaviour {
public:
    ParticleSystem* system = nullptr;
    void Update() override {
        if (system->particleCount() < kParticlesPerSystem)
            system->Emit(kParticlesPerSystem - system->particleCount());
    }
};

ParticleSystem& WorldSystem(GameObject& go) {
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.main().playOnAwake = false;
    ps.main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps.main().startLifetime = 3.0f;
    ps.main().startSpeed = 2.0f;
    ps.main().maxParticles = 100;
    ps.emission().rateOverTime = 0.0f;
    ps.shape().shapeType = ParticleSystemShapeType::Sphere;
    ps.Stop();
    return ps;
}

struct Scene {
    Runtime rt;
    Transform* target = nullptr;

    Scene() {
        GameObject& warrior = GameObject::Create("Warrior");
        warrior.AddComponent<Circler>();
        target = &warrior.transform();
    }

    void Seekers(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject& go = GameObject::Create("Coins");
            go.transform().SetPosition(
                {static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)});
            ParticleSystem& ps = WorldSystem(go);
            auto& seek = go.AddComponent<ParticleSeek>();
            seek.system = &ps;
            seek.target = target;
            seek.force = 20.0f;
            seek.dieDistance = 0.5f;
            go.AddComponent<TopUp>().system = &ps;
        }
    }

    void Followers(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject& go = GameObject::Create("Follower");
            go.transform().SetPosition({static_cast<float>(i), 0, 0});
            auto& s = go.AddComponent<Stalker>();
            s.movementType =
                i % 2 ? Stalker::MovementType::SmoothDamp : Stalker::MovementType::MoveTowards;
            s.target = target;
            s.offset = {0, 1, 0};
        }
    }

    void ColourAnimators(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject& go = CreatePrimitive(PrimitiveType::Cube);
            auto& anim = go.AddComponent<ColorAnimation>();
            anim.renderer = go.GetComponent<MeshRenderer>();
            anim.noStop = true;
            anim.startColor = Color::white;
            anim.toColor = Color::red;
            anim.InstantiateMaterial();
            anim.StartAnim();
        }
    }
};

class CoinQueue : public ParticleEffectStarter<ScorePosition> {
protected:
    void HandleBurst(ScorePosition info) override {
        effectTransform->SetPosition(info.position);
        control->Emit(info.amount);
    }
};

// What the fight's events do every frame besides the running helpers.
class FightEvents : public Behaviour {
public:
    ParticleStarter* starter = nullptr;
    CoinQueue* queue = nullptr;
    FeedbackPlayer* hit = nullptr;
    CameraShake* shake = nullptr;
    VertexColorizer* colorizer = nullptr;
    AnimatedGradient gradient;
    CameraShake::ShakeData light;

    void Update() override {
        const float f = static_cast<float>(++frame_);
        starter->Burst(Vector3(std::fmod(f, 7.0f), 0, 0));
        queue->Queue({{0, 0, std::fmod(f, 5.0f)}, 3});
        if (frame_ % 6 == 0) hit->PlayFeedbacks();
        if (frame_ % 20 == 0) shake->Shake(light);
        colorizer->SetColor(Color(0.5f, std::fmod(f, 100.0f) * 0.01f, 0, 1));
        if (frame_ % 10 == 0) gradient.Add(Color::red, 0);
        gradient.Move(0.05f);
    }

private:
    int frame_ = 0;
};

void Measure(benchmark::State& state, Scene& scene, int helpers) {
    scene.rt.Steps(60);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        scene.rt.Step();
    Report(state, bench::allocations.load() - before, helpers);
}

void BM_EmptyFrame(benchmark::State& state) {
    Scene scene;
    Measure(state, scene, 1);
}
BENCHMARK(BM_EmptyFrame);

void BM_Seekers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    scene.Seekers(n);
    Measure(state, scene, n);
}
BENCHMARK(BM_Seekers)->Arg(50);

void BM_Followers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    scene.Followers(n);
    Measure(state, scene, n);
}
BENCHMARK(BM_Followers)->Arg(50);

void BM_ColourAnimators(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    scene.ColourAnimators(n);
    Measure(state, scene, n);
}
BENCHMARK(BM_ColourAnimators)->Arg(50);

void BM_FightMix(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    scene.Seekers(n);
    scene.Followers(n);
    scene.ColourAnimators(n);

    GameObject& sparks = GameObject::Create("Sparks");
    auto& starter = sparks.AddComponent<ParticleStarter>();
    starter.system = &WorldSystem(sparks);
    starter.justPlay = false;
    starter.burstAmount = 4;
    scene.rt.RegisterPrefab("CoinQueue", [](GameObject& go) {
        go.AddComponent<CoinQueue>().control = &WorldSystem(go);
    });
    auto& queue = *Object::Instantiate(Prefab("CoinQueue"))->GetComponent<CoinQueue>();

    GameObject& floor = CreatePrimitive(PrimitiveType::Plane);
    auto& scroll = floor.AddComponent<AnimatedTextureOffset>();
    scroll.sourceMaterial = Material::Create("Standard");
    scroll.speed = {0.02f, 0.0f};
    scroll.setMaterial.AddListener([&floor](const std::shared_ptr<Material>& m) {
        floor.GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    });
    auto& colorizer = floor.AddComponent<VertexColorizer>();
    colorizer.meshFilter = floor.GetComponent<MeshFilter>();

    GameObject& body = CreatePrimitive(PrimitiveType::Capsule);
    auto& hit = GameObject::Create("Hit").AddComponent<FeedbackPlayer>();
    auto& flicker = hit.AddFeedback<MaterialFlickerFeedback>();
    flicker.targetRenderers = {Ref<Renderer>(body.GetComponent<MeshRenderer>())};
    flicker.flickerMaterial = Material::Create("Unlit/Color");

    auto& events = GameObject::Create("Events").AddComponent<FightEvents>();
    events.starter = &starter;
    events.queue = &queue;
    events.hit = &hit;
    events.shake = &GameObject::Create("Camera").AddComponent<CameraShake>();
    events.colorizer = &colorizer;
    Measure(state, scene, 3 * n + 9);
}
BENCHMARK(BM_FightMix)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
