// The cost of reading the performance counters' time base (CORE::ReadTicks,
// read twice per counted interval) beside a plain monotonic clock read,
// clock_gettime(CLOCK_MONOTONIC), the counters' former time source.

#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>

#include "core/base/engine_clock.h"
#include "core/bench/bench_compare.h"

namespace {

constexpr int kReads = 1000;

std::int64_t MonotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void BM_ReadTicks(benchmark::State& state) {
    CORE::InitTimeBase();
    state.SetLabel(CORE::TimeBaseUsesTimeStamp() ? "peer: clock_gettime(CLOCK_MONOTONIC)"
                                                 : "milliseconds; peer: clock_gettime(CLOCK_MONOTONIC)");
    BENCH::Compare(
        state,
        [] {
            for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(CORE::ReadTicks());
        },
        [] {
            for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(MonotonicNow());
        });
    state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_ReadTicks)->UseManualTime();

}  // namespace
