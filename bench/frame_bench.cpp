// Frame stepping: the cost of a frame per updating component and per waiting routine, and the
// heap allocations a steady-state frame makes (it should make none).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

// The work per component is kept to one multiply and one add, so the measured frame time is mostly
// the engine's cost of reaching each Update.
class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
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

}  // namespace

BENCHMARK_MAIN();
