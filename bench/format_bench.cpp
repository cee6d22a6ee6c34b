// The labels the HUD formats every frame: a rounded float, a two-decimal float, and a
// "current/max" counter written into a reused buffer, and a price as a decimal. Time per
// iteration is one call; the allocs/call counter should read 0 for the buffer and number paths.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>

#include "bench/AllocationCounter.h"
#include "src/numbers/Decimal.h"
#include "src/util/Format.h"

namespace {

// Values of the kind a health bar and a timer show, so the loop does not format one constant.
constexpr std::array<float, 8> kValues = {0.0f,   3.5f,      41.6f,   99.995f,
                                          250.0f, 1234.567f, 0.0125f, 86399.9f};

void Report(benchmark::State& state, long long allocationsInLoop) {
    state.counters["allocs/call"] = benchmark::Counter(
        static_cast<double>(allocationsInLoop) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}

void BM_ToStringFloatRounded(benchmark::State& state) {
    std::size_t i = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        std::string text = Quillmere::ToString(kValues[i++ % kValues.size()], "0");
        benchmark::DoNotOptimize(text);
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_ToStringFloatRounded);

void BM_ToStringFloatFixed(benchmark::State& state) {
    std::size_t i = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        std::string text = Quillmere::ToString(kValues[i++ % kValues.size()], "F2");
        benchmark::DoNotOptimize(text);
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_ToStringFloatFixed);

void BM_AppendNumberIntoBuffer(benchmark::State& state) {
    std::string buffer;
    buffer.reserve(64);
    std::size_t i = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        buffer.clear();
        Quillmere::AppendNumber(buffer, kValues[i++ % kValues.size()], "F2");
        benchmark::DoNotOptimize(buffer.data());
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_AppendNumberIntoBuffer);

void BM_FormatToReusedBuffer(benchmark::State& state) {
    std::string buffer;
    buffer.reserve(64);
    std::size_t i = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        const float hp = kValues[i++ % kValues.size()];
        const float maxHp = 1000.0f;
        buffer.clear();
        Quillmere::FormatTo(buffer, "{0:0}/{1:0}", hp, maxHp);
        benchmark::DoNotOptimize(buffer.data());
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_FormatToReusedBuffer);

void BM_FormatToDecimalPrice(benchmark::State& state) {
    const std::array<Quillmere::Decimal, 3> prices = {Quillmere::Decimal::Parse("0.99"),
                                                      Quillmere::Decimal::Parse("4.5"),
                                                      Quillmere::Decimal::Parse("1249.005")};
    std::string buffer;
    buffer.reserve(64);
    std::size_t i = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        buffer.clear();
        Quillmere::FormatTo(buffer, "{0:N2} {{EUR}}", prices[i++ % prices.size()]);
        benchmark::DoNotOptimize(buffer.data());
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_FormatToDecimalPrice);

}  // namespace

BENCHMARK_MAIN();
