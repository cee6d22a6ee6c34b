// Frame stepping: the cost of a frame per updating component and per waiting routine, and the
// heap allocations a steady-state frame makes (it should make none). The updating components turn
// their transforms; BM_FrameWithWalkingEnemies runs what an enemy's frame asks of the engine:
// each one moves its body by its transform and asks physics who is near it, and the physics steps
// take the moved bodies in. It reports how many colliders the queries found per frame, so that a
// load that stopped meeting anything shows.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * engine::Time::deltaTime();
        transform().SetRotation(engine::Quaternion::Euler(0, angle, 0));
    }
};

// Walks a small circle round its home, facing the way it goes, and looks for what is within reach.
class Walker : public engine::Behaviour {
public:
    Walker(const engine::Vector3& home, float start) : home_(home), angle_(start) {}
    long long found = 0;

    void Update() override {
        constexpr float kCircle = 0.5f;
        angle_ += engine::Time::deltaTime() * 1.5f / kCircle;
        transform().SetPosition(
            home_ + engine::Vector3(kCircle * std::cos(angle_), 0, kCircle * std::sin(angle_)));
        transform().SetRotation(engine::Quaternion::Euler(0, -angle_ * engine::Mathf::Rad2Deg, 0));
        found += engine::Physics::OverlapSphereNonAlloc(transform().position(), 1.5f, near_, mask_);
    }

private:
    engine::Vector3 home_;
    float angle_;
    int mask_ = engine::LayerMask::GetMask({"Enemy", "Player"});
    std::array<engine::Collider*, 16> near_{};
};

class Waiter : public engine::Behaviour {
public:
    int ticks = 0;
    // Never returns, so a started routine stays in the scheduler for the whole benchmark. Each
    // pass waits out the period, counts one tick and then gives up one more frame, which exercises
    // both kinds of wait.
    engine::Routine Loop(float period) {
        while (true) {
            co_await engine::WaitForSeconds(period);
            ++ticks;
            co_await engine::NextFrame();
        }
    }
};

// per_item inverts a rate: elapsed time divided by iterations times perFrame. For example, 1000
// frames of 1000 items in 0.05 s read as 50 ns.
void Report(benchmark::State& state, long long allocationsInLoop, int perFrame) {
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(allocationsInLoop) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
    // Seconds per item, printed with an SI prefix (n = nanoseconds).
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * perFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Runtime rt;
    for (int i = 0; i < n; ++i)
        engine::GameObject::Create("spinner").AddComponent<Spinner>();
    // Frames run before the baseline is read keep creation and first-frame allocations out of the
    // count.
    rt.Steps(10);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        rt.Step();
    Report(state, bench::allocations.load() - before, n);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Runtime rt;
    auto& host = engine::GameObject::Create("host").AddComponent<Waiter>();
    std::vector<engine::Coroutine> handles;
    // Periods run from 0.05 s (i % 50 == 0) to 0.099 s (i % 50 == 49), which spreads the wake-ups
    // over different frames.
    for (int i = 0; i < n; ++i)
        handles.push_back(host.StartCoroutine(host.Loop(0.05f + 0.001f * (i % 50))));
    rt.Steps(120);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        rt.Step();
    Report(state, bench::allocations.load() - before, n);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000);

void BM_FrameWithBoth(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Runtime rt;
    for (int i = 0; i < n; ++i)
        engine::GameObject::Create("spinner").AddComponent<Spinner>();
    auto& host = engine::GameObject::Create("host").AddComponent<Waiter>();
    std::vector<engine::Coroutine> handles;
    // Here the routines share one period, so they come due together instead of spread out.
    for (int i = 0; i < n; ++i)
        handles.push_back(host.StartCoroutine(host.Loop(0.05f)));
    rt.Steps(120);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        rt.Step();
    // A frame drives n spinners and n routines, so per_item is an average over the two kinds.
    Report(state, bench::allocations.load() - before, 2 * n);
}
BENCHMARK(BM_FrameWithBoth)->Arg(1000);

void BM_FrameWithWalkingEnemies(benchmark::State& state) {
    using namespace engine;
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    GameObject& ground = GameObject::Create("ground");
    ground.SetLayer(LayerMask::NameToLayer("World"));
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});
    std::vector<Walker*> walkers;
    int columns = 1;
    while (columns * columns < n)
        ++columns;
    for (int i = 0; i < n; ++i) {
        GameObject& enemy = GameObject::Create("enemy");
        enemy.SetLayer(LayerMask::NameToLayer("Enemy"));
        // Homes 1.5 m apart, whatever the count: each enemy has the same few neighbours in reach.
        const Vector3 home(1.5f * static_cast<float>(i % columns), 0.9f,
                           1.5f * static_cast<float>(i / columns));
        const float start = static_cast<float>(i) * 2.39996323f;
        walkers.push_back(&enemy.AddComponent<Walker>(home, start));
        auto& body = enemy.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        auto& capsule = enemy.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
    }
    rt.Steps(30);
    long long foundBefore = 0;
    for (const Walker* w : walkers)
        foundBefore += w->found;
    const long long before = bench::allocations.load();
    for (auto _ : state)
        rt.Step();
    Report(state, bench::allocations.load() - before, n);
    long long found = -foundBefore;
    for (const Walker* w : walkers)
        found += w->found;
    state.counters["found/frame"] =
        static_cast<double>(found) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (found <= 0) state.SkipWithError("the queries found nothing");
}
BENCHMARK(BM_FrameWithWalkingEnemies)->Arg(50)->Arg(200)->Arg(800);

}  // namespace

BENCHMARK_MAIN();
