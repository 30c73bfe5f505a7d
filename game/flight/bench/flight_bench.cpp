// The flight model's table maths beside the standard library's functions on
// the same inputs: FastSqrt against sqrtf, FastSin against sinf, FastAtan2
// against atan2f (BM_<x> beside BM_Std<x>).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "flight/model/fast_maths.h"

namespace {

constexpr int kValues = 4096;

// Built on the first call and shared by all the benchmarks here, so each pair sees the same
// numbers, from 0.013 up to about 1515.2.
const std::vector<float>& Inputs() {
    static const std::vector<float> values = [] {
        std::vector<float> v(kValues);
        for (int i = 0; i < kValues; ++i)
            v[static_cast<std::size_t>(i)] = 0.013f + static_cast<float>(i) * 0.37f;
        return v;
    }();
    return values;
}

// F is the lambda's own type, so the call can be inlined and no function pointer adds to the time.
// Inputs() is called before the timed loop, which keeps the filling out of it.
template <class F>
void Run(benchmark::State& state, F f) {
    const std::vector<float>& in = Inputs();
    for (auto _ : state)
        for (const float x : in) benchmark::DoNotOptimize(f(x));
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_Sqrt(benchmark::State& state) {
    Run(state, [](float x) { return FLIGHT::FastSqrt(x); });
}
void BM_StdSqrt(benchmark::State& state) {
    Run(state, [](float x) { return sqrtf(x); });
}
void BM_Sin(benchmark::State& state) {
    Run(state, [](float x) { return FLIGHT::FastSin(x); });
}
void BM_StdSin(benchmark::State& state) {
    Run(state, [](float x) { return sinf(x); });
}
void BM_Atan2(benchmark::State& state) {
    // The two arguments change sign at x = 700 and x = 300, so the inputs reach three of the four
    // quadrants; both are never positive together.
    Run(state, [](float x) { return FLIGHT::FastAtan2(x - 700.0f, 300.0f - x); });
}
void BM_StdAtan2(benchmark::State& state) {
    Run(state, [](float x) { return atan2f(x - 700.0f, 300.0f - x); });
}
BENCHMARK(BM_Sqrt);
BENCHMARK(BM_StdSqrt);
BENCHMARK(BM_Sin);
BENCHMARK(BM_StdSin);
BENCHMARK(BM_Atan2);
BENCHMARK(BM_StdAtan2);

}  // namespace
