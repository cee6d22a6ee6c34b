// Big-value arithmetic as an incremental game runs it every frame (income added, costs taken,
// multipliers applied, amounts compared) and the label text written from it. Time per iteration
// is one call; allocs/call should read 0 for the arithmetic, and for texts short enough to stay
// in the string itself.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>

#include "bench/AllocationCounter.h"
#include "src/numbers/BigValue.h"

namespace {

using Quillmere::BigValue;

// Amounts from single digits to far past the named steps, so that alignment loops of every
// length are measured rather than one constant.
std::array<BigValue, 8> Amounts() {
    std::array<BigValue, 8> amounts;
    const double mantissas[] = {7.5, 999, 1.25, 42, 3.3, 512, 1.01, 88.8};
    const int exponents[] = {0, 0, 3, 6, 15, 30, 93, 150};
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        amounts[i].CoreExponent(exponents[i]);
        amounts[i].Value(mantissas[i]);
    }
    return amounts;
}

void Report(benchmark::State& state, long long allocationsInLoop) {
    state.counters["allocs/call"] = benchmark::Counter(
        static_cast<double>(allocationsInLoop) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}

template <typename Op>
void RunPairs(benchmark::State& state, Op op) {
    const auto amounts = Amounts();
    std::size_t i = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        const BigValue& a = amounts[i % amounts.size()];
        const BigValue& b = amounts[(i * 3 + 1) % amounts.size()];
        ++i;
        auto result = op(a, b);
        benchmark::DoNotOptimize(result);
    }
    Report(state, bench::allocations.load() - before);
}

void BM_BigValueAdd(benchmark::State& state) {
    RunPairs(state, [](const BigValue& a, const BigValue& b) { return a + b; });
}
BENCHMARK(BM_BigValueAdd);

void BM_BigValueSubtract(benchmark::State& state) {
    RunPairs(state, [](const BigValue& a, const BigValue& b) {
        return BigValue::Max(a, b) - BigValue::Min(a, b);
    });
}
BENCHMARK(BM_BigValueSubtract);

void BM_BigValueMultiply(benchmark::State& state) {
    RunPairs(state, [](const BigValue& a, const BigValue& b) { return a * b; });
}
BENCHMARK(BM_BigValueMultiply);

void BM_BigValueDivide(benchmark::State& state) {
    RunPairs(state, [](const BigValue& a, const BigValue& b) { return a / b; });
}
BENCHMARK(BM_BigValueDivide);

void BM_BigValueCompare(benchmark::State& state) {
    RunPairs(state, [](const BigValue& a, const BigValue& b) { return a < b; });
}
BENCHMARK(BM_BigValueCompare);

void BM_BigValueValueString(benchmark::State& state) {
    const auto amounts = Amounts();
    std::size_t i = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        std::string text = amounts[i++ % amounts.size()].ValueString();
        benchmark::DoNotOptimize(text);
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_BigValueValueString);

}  // namespace

BENCHMARK_MAIN();
