// The plane's network records: writing and reading back the state record
// (74 bytes) and message 73 (39 bytes), each line beside a memcpy of as
// many bytes there and back ("peer_ns", the floor any record layout costs)
// and their ratio.

#include <benchmark/benchmark.h>

#include <cstring>

#include "core/bench/bench_compare.h"
#include "planes/replication/plane_replication.h"

namespace {

// Both ways, as the record's write and read are.
struct MEMCPY_FLOOR {
    std::uint8_t from[PLANES::kGunnerPlaneStateRecordSize] = {1, 2, 3};
    std::uint8_t to[PLANES::kGunnerPlaneStateRecordSize] = {};
    void operator()(int size) {
        std::memcpy(to, from, static_cast<std::size_t>(size));
        benchmark::ClobberMemory();
        std::memcpy(from, to, static_cast<std::size_t>(size));
        benchmark::ClobberMemory();
    }
};

PLANES::PLANE_STATE_RECORD SampleState() {
    PLANES::PLANE_STATE_RECORD state;
    state.position[0] = 1200.0f;
    state.position[1] = -3400.0f;
    state.position[2] = 850.0f;
    state.velocity[2] = 95.5f;
    state.rates[0] = 0.3f;
    state.phase = 1;
    state.roll = -0.25f;
    state.throttleCodes[0] = PLANES::ThrottleCode(0.9f);
    return state;
}

void BM_StateRecordWriteAndRead(benchmark::State& loop) {
    const PLANES::PLANE_STATE_RECORD state = SampleState();
    std::uint8_t bytes[PLANES::kGunnerPlaneStateRecordSize];
    PLANES::PLANE_STATE_RECORD back;
    MEMCPY_FLOOR floor;
    BENCH::Compare(
        loop,
        [&] {
            PLANES::WritePlaneState(state, false, bytes);
            benchmark::DoNotOptimize(
                PLANES::ReadPlaneState(bytes, PLANES::kPlaneStateRecordSize, false, back));
            benchmark::ClobberMemory();
        },
        [&] { floor(PLANES::kPlaneStateRecordSize); });
}
BENCHMARK(BM_StateRecordWriteAndRead)->UseManualTime();

void BM_SuppliesWriteAndRead(benchmark::State& loop) {
    PLANES::PLANE_SUPPLIES supplies;
    supplies.objectNumber = 300;
    supplies.fuelGroups[0] = 10.0f;
    supplies.ammunitionMass = 120.0f;
    std::uint8_t bytes[PLANES::kSuppliesMessageSize];
    PLANES::PLANE_SUPPLIES back;
    MEMCPY_FLOOR floor;
    BENCH::Compare(
        loop,
        [&] {
            PLANES::WriteSupplies(supplies, bytes);
            benchmark::DoNotOptimize(PLANES::ReadSupplies(bytes, PLANES::kSuppliesMessageSize, back));
            benchmark::ClobberMemory();
        },
        [&] { floor(PLANES::kSuppliesMessageSize); });
}
BENCHMARK(BM_SuppliesWriteAndRead)->UseManualTime();

}  // namespace
