// The engine calls the game makes many times a frame, each on its own: component lookups,
// transform reads and writes along parent chains, physics queries in an arena-sized world, and
// formatting a HUD label, the testers' frame-rate counter. Time per iteration is one call;
// allocs/call counts heap allocations in the measured loop and should read 0 for all of them.
//
// Run: build/release/bench/hotpath_bench (the debug build's figures say little).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "src/debug/FrameRateDisplay.h"
#include "src/util/Format.h"

namespace {

void Report(benchmark::State& state, long long allocationsInLoop) {
    state.counters["allocs/call"] = benchmark::Counter(
        static_cast<double>(allocationsInLoop) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}

// Stand-ins for the components a warrior or an enemy carries, so lookups walk a realistic list.
class Health : public engine::Behaviour {};
class Stamina : public engine::Behaviour {};
class Mover : public engine::Behaviour {};
class Attacker : public engine::Behaviour {};
class Looks : public engine::Behaviour {};
class Wanted : public engine::Behaviour {};
class NeverAdded : public engine::Behaviour {};

// An object whose Wanted component sits behind `before` others (after the transform).
engine::GameObject& CharacterWith(int before) {
    engine::GameObject& go = engine::GameObject::Create("character");
    const int others = 5;
    for (int i = 0; i < others; ++i) {
        if (i == before) go.AddComponent<Wanted>();
        switch (i) {
            case 0:
                go.AddComponent<Health>();
                break;
            case 1:
                go.AddComponent<Stamina>();
                break;
            case 2:
                go.AddComponent<Mover>();
                break;
            case 3:
                go.AddComponent<Attacker>();
                break;
            default:
                go.AddComponent<Looks>();
                break;
        }
    }
    if (before >= others) go.AddComponent<Wanted>();
    return go;
}

// GetComponent<T> on an object of six behaviours, the wanted one behind `before` others.
void BM_GetComponent(benchmark::State& state) {
    engine::Runtime rt;
    engine::GameObject& go = CharacterWith(static_cast<int>(state.range(0)));
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Wanted* found = go.GetComponent<Wanted>();
        benchmark::DoNotOptimize(found);
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_GetComponent)->Arg(0)->Arg(5)->ArgName("before");

// GetComponent<T> for a type the object lacks, so the whole list is walked (is this an enemy?).
void BM_GetComponentMissing(benchmark::State& state) {
    engine::Runtime rt;
    engine::GameObject& go = CharacterWith(5);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        NeverAdded* found = go.GetComponent<NeverAdded>();
        benchmark::DoNotOptimize(found);
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_GetComponentMissing);

// A chain of `depth` parents above a leaf, each moved, turned and scaled a little, as a rig is.
engine::Transform& ChainOf(int depth) {
    engine::Transform* parent = nullptr;
    engine::Transform* leaf = nullptr;
    for (int i = 0; i <= depth; ++i) {
        engine::GameObject& go = engine::GameObject::Create("link");
        engine::Transform& t = go.transform();
        if (parent) t.SetParent(parent, false);
        t.SetLocalPosition({0.1f * static_cast<float>(i), 0.5f, 0.2f});
        t.SetLocalRotation(engine::Quaternion::Euler(5.0f, 10.0f * static_cast<float>(i), 0));
        t.SetLocalScale({1.05f, 1.05f, 1.05f});
        parent = &t;
        leaf = &t;
    }
    return *leaf;
}

// GetComponentInParent<T> from a leaf to the holder `depth` levels up (a hit box finds its enemy).
void BM_GetComponentInParent(benchmark::State& state) {
    engine::Runtime rt;
    engine::Transform& leaf = ChainOf(static_cast<int>(state.range(0)));
    leaf.root().gameObject().AddComponent<Wanted>();
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Wanted* found = leaf.gameObject().GetComponentInParent<Wanted>();
        benchmark::DoNotOptimize(found);
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_GetComponentInParent)->Arg(1)->Arg(4)->Arg(8)->ArgName("depth");

// localPosition read and SetLocalPosition write: no parent is consulted.
void BM_TransformLocalReadWrite(benchmark::State& state) {
    engine::Runtime rt;
    engine::Transform& t = ChainOf(4);
    engine::Vector3 step{0.01f, 0, 0};
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        t.SetLocalPosition(t.localPosition() + step);
        step.x = -step.x;
        benchmark::DoNotOptimize(t.localPosition());
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_TransformLocalReadWrite);

// World position read under `depth` parents; derived on demand, so it grows with the chain.
void BM_TransformWorldPositionRead(benchmark::State& state) {
    engine::Runtime rt;
    engine::Transform& t = ChainOf(static_cast<int>(state.range(0)));
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        engine::Vector3 p = t.position();
        benchmark::DoNotOptimize(p);
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_TransformWorldPositionRead)->Arg(0)->Arg(3)->Arg(8)->ArgName("depth");

// World rotation read at the end of a chain of `depth` parents (facing, aim directions).
void BM_TransformWorldRotationRead(benchmark::State& state) {
    engine::Runtime rt;
    engine::Transform& t = ChainOf(static_cast<int>(state.range(0)));
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        engine::Quaternion q = t.rotation();
        benchmark::DoNotOptimize(q);
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_TransformWorldRotationRead)->Arg(0)->Arg(3)->Arg(8)->ArgName("depth");

// World SetPosition plus SetRotation under `depth` parents (a follower placing itself).
void BM_TransformWorldWrite(benchmark::State& state) {
    engine::Runtime rt;
    engine::Transform& t = ChainOf(static_cast<int>(state.range(0)));
    const engine::Vector3 targets[2] = {{1, 2, 3}, {-1, 2, 3}};
    const engine::Quaternion turns[2] = {engine::Quaternion::Euler(0, 30, 0),
                                         engine::Quaternion::Euler(0, -30, 0)};
    int i = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        t.SetPosition(targets[i & 1]);
        t.SetRotation(turns[i & 1]);
        ++i;
        benchmark::DoNotOptimize(t.localPosition());
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_TransformWorldWrite)->Arg(0)->Arg(3)->Arg(8)->ArgName("depth");

// An arena of the game's size: floor, walls, pillars, `enemies` capsule enemies moved kinematically
// as agents move them, and coins lying about as triggers.
constexpr float kArenaHalf = 15.0f;
constexpr int kPillars = 8;
constexpr int kCoins = 20;

struct Arena {
    engine::Runtime rt;
    std::vector<engine::Vector3> probes;

    explicit Arena(int enemies) {
        using namespace engine;
        const int world = LayerMask::NameToLayer("World");
        Box("floor", world, {0, -0.5f, 0}, {2 * kArenaHalf, 1, 2 * kArenaHalf});
        Box("wall", world, {kArenaHalf, 1.5f, 0}, {1, 3, 2 * kArenaHalf});
        Box("wall", world, {-kArenaHalf, 1.5f, 0}, {1, 3, 2 * kArenaHalf});
        Box("wall", world, {0, 1.5f, kArenaHalf}, {2 * kArenaHalf, 3, 1});
        Box("wall", world, {0, 1.5f, -kArenaHalf}, {2 * kArenaHalf, 3, 1});
        for (int i = 0; i < kPillars; ++i)
            Box("pillar", world, OnRing(i, kPillars, 8.0f, 1.5f), {1.5f, 3, 1.5f});
        const int enemyLayer = LayerMask::NameToLayer("Enemy");
        for (int i = 0; i < enemies; ++i) {
            GameObject& enemy = GameObject::Create("enemy");
            enemy.SetLayer(enemyLayer);
            enemy.transform().SetPosition(Scatter(i, 1.0f));
            auto& capsule = enemy.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.5f);
            capsule.SetHeight(2.0f);
            enemy.AddComponent<Rigidbody>().SetIsKinematic(true);
        }
        const int coinLayer = LayerMask::NameToLayer("Coin");
        for (int i = 0; i < kCoins; ++i) {
            GameObject& coin = GameObject::Create("coin");
            coin.SetLayer(coinLayer);
            coin.transform().SetPosition(Scatter(i * 7 + 3, 0.3f));
            auto& sphere = coin.AddComponent<SphereCollider>();
            sphere.SetRadius(0.3f);
            sphere.SetIsTrigger(true);
        }
        rt.Steps(5);
        // Where the warrior might stand when it asks: spread over the floor.
        for (int i = 0; i < 64; ++i)
            probes.push_back(Scatter(i * 13 + 1, 1.0f));
    }

    static void Box(const char* name, int layer, engine::Vector3 at, engine::Vector3 size) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetLayer(layer);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
    }
    static engine::Vector3 OnRing(int i, int count, float radius, float y) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        return {radius * std::cos(angle), y, radius * std::sin(angle)};
    }
    // A fixed, evenly spread point inside the walls (a low-discrepancy walk, no random source).
    static engine::Vector3 Scatter(int i, float y) {
        const float u = std::fmod(0.5f + 0.618034f * static_cast<float>(i), 1.0f);
        const float v = std::fmod(0.5f + 0.754878f * static_cast<float>(i), 1.0f);
        const float reach = kArenaHalf - 1.5f;
        return {(2 * u - 1) * reach, y, (2 * v - 1) * reach};
    }
};

// Ray along the floor against the World layer, as a dodge asks how far it may go before a wall.
void BM_ArenaRaycastWalls(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    const int mask = engine::LayerMask::GetMask({"World"});
    engine::RaycastHit hit;
    long long found = 0;
    std::size_t i = 0;
    for (std::size_t k = 0; k < arena.probes.size(); ++k)
        engine::Physics::Raycast(arena.probes[k], engine::Vector3::right, hit, 6.0f, mask);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        const engine::Vector3 dir = Arena::OnRing(static_cast<int>(i), 16, 1.0f, 0);
        found +=
            engine::Physics::Raycast(arena.probes[i % arena.probes.size()], dir, hit, 6.0f, mask);
        ++i;
        benchmark::DoNotOptimize(hit);
    }
    Report(state, bench::allocations.load() - before);
    state.counters["hit"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ArenaRaycastWalls)->Arg(10)->Arg(40)->ArgName("enemies");

// Sphere overlap on the Enemy layer into a caller buffer, as the aim assist gathers targets.
void BM_ArenaOverlapEnemies(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    const int mask = engine::LayerMask::GetMask({"Enemy"});
    std::array<engine::Collider*, 32> buffer{};
    long long found = 0;
    std::size_t i = 0;
    for (const engine::Vector3& probe : arena.probes)
        engine::Physics::OverlapSphereNonAlloc(probe, 6.0f, buffer, mask);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        found += engine::Physics::OverlapSphereNonAlloc(arena.probes[i++ % arena.probes.size()],
                                                        6.0f, buffer, mask);
        benchmark::DoNotOptimize(buffer);
    }
    Report(state, bench::allocations.load() - before);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ArenaOverlapEnemies)->Arg(10)->Arg(40)->ArgName("enemies");

// Damages of the kind a hit shows, so the loop does not format one constant.
constexpr std::array<float, 6> kDamages = {10.0f, 11.0000002f, 3.3333333f, 125.5f, 7.0f, 42.25f};

// A damage number ("-" and the general format) written into a reused label buffer.
void BM_FormatDamageLabel(benchmark::State& state) {
    std::string label;
    label.reserve(32);
    std::size_t i = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        label.clear();
        Quillmere::FormatTo(label, "-{0}", kDamages[i++ % kDamages.size()]);
        benchmark::DoNotOptimize(label.data());
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_FormatDamageLabel);

// The gold counter with group separators ("{0:N0}") written into a reused label buffer.
void BM_FormatGoldLabel(benchmark::State& state) {
    std::string label;
    label.reserve(32);
    int gold = 12'345;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        label.clear();
        Quillmere::FormatTo(label, "{0:N0}", gold);
        gold += 37;
        benchmark::DoNotOptimize(label.data());
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_FormatGoldLabel);

// The frame-rate counter's frame: a sample, the mean, and (arg 1) the label rewritten every frame
// because frames alternate between 60 and 30 a second, or (arg 0) left alone at a steady rate.
void BM_FrameRateDisplay(benchmark::State& state) {
    engine::Runtime rt;
    engine::GameObject& go = engine::GameObject::Create("Counter");
    auto& display = go.AddComponent<FrameRateDisplay>();
    display.label = &go.AddComponent<engine::Text>();
    rt.Steps(30);
    const bool changing = state.range(0) != 0;
    long long frame = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        if (changing) rt.time().unscaledDeltaTime = (++frame % 2) ? 1.0 / 30 : 1.0 / 60;
        display.Update();
        benchmark::DoNotOptimize(display.ShownRate());
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_FrameRateDisplay)->Arg(0)->Arg(1)->ArgName("changing");

}  // namespace

BENCHMARK_MAIN();
