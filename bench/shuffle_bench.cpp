// The wave spawner's shuffle of its spawn points (about twenty of them), on the shared random
// stream and on a generator of its own. Time per iteration is one shuffle; allocs/call should
// read 0.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector3.h"
#include "src/util/RandomExtensions.h"

namespace {

constexpr int kSpawnPoints = 20;

// Lays the points on a flat grid with a spacing of 4, five to a row, so i = 7 gives x = 8 and z =
// 4.
std::vector<engine::Vector3> SpawnPoints() {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < kSpawnPoints; ++i)
        points.emplace_back(static_cast<float>(i % 5) * 4.0f, 0.0f,
                            static_cast<float>(i / 5) * 4.0f);
    return points;
}

// The divisor is held to at least 1, so a run that made no iterations still yields a finite
// figure.
void Report(benchmark::State& state, long long allocationsInLoop) {
    state.counters["allocs/call"] = benchmark::Counter(
        static_cast<double>(allocationsInLoop) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}

void BM_ShuffleSpawnPointsSharedStream(benchmark::State& state) {
    std::vector<engine::Vector3> points = SpawnPoints();
    // Seeding inside the function makes each call start from the same state, however often the
    // library calls it to settle the iteration count.
    engine::Random::InitState(1);
    // Read after the vector is built, so that its allocations stay out of the difference.
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Quillmere::RandomExtensions::Shuffle(points);
        // Together these two make the compiler treat the elements as observed, so it cannot drop
        // the shuffle's writes.
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_ShuffleSpawnPointsSharedStream);

void BM_ShuffleSpawnPointsOwnGenerator(benchmark::State& state) {
    std::vector<engine::Vector3> points = SpawnPoints();
    // Made before the loop, so its construction is neither timed nor counted.
    engine::RandomGenerator random(1);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Quillmere::RandomExtensions::Shuffle(points, random);
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_ShuffleSpawnPointsOwnGenerator);

}  // namespace

BENCHMARK_MAIN();
