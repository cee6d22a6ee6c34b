// The unbiased clock's per-frame step: its cost and the heap allocations it makes once running
// (it should make none until a request starts).

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "src/time/UnbiasedTime.h"

namespace {

void BM_ClockFrameStep(benchmark::State& state) {
    using Quillmere::UnbiasedTime;
    UnbiasedTime::Settings settings;
    settings.ntpServer = "127.0.0.1";
    settings.maxRetry = 0;  // no attempt: the request ends at once on the device clock
    settings.intervalTicks = std::int64_t{1} << 60;
    UnbiasedTime::SetDefaultSettings(settings);
    engine::Runtime rt;
    UnbiasedTime& clock = UnbiasedTime::Instance();
    while (UnbiasedTime::Status() == UnbiasedTime::TimeStatus::Updating) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        clock.GetTime();
    }
    rt.Steps(10);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        clock.Update();
        benchmark::DoNotOptimize(clock.UtcNow());
    }
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}
BENCHMARK(BM_ClockFrameStep);

}  // namespace

BENCHMARK_MAIN();
