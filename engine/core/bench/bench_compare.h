#pragma once

// One benchmark line that compares: the engine's code and a peer doing the
// same work on the same input, timed alternately in the same iterations.
// The line's time is the engine's; the counters "peer_ns" (the peer's time
// per iteration) and "ratio" (engine time / peer time) stand beside it, which
// is what scripts/bench prints and records. Register such lines with
// ->UseManualTime().

#include <benchmark/benchmark.h>

#include <chrono>

namespace BENCH {

template <class OURS, class PEER>
void Compare(benchmark::State& state, OURS ours, PEER peer) {
    using CLOCK = std::chrono::steady_clock;
    double oursSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state) {
        const CLOCK::time_point start = CLOCK::now();
        ours();
        const CLOCK::time_point middle = CLOCK::now();
        peer();
        const CLOCK::time_point end = CLOCK::now();
        const double oursIteration = std::chrono::duration<double>(middle - start).count();
        state.SetIterationTime(oursIteration);
        oursSeconds += oursIteration;
        peerSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["peer_ns"] = 1e9 * peerSeconds / iterations;
    state.counters["ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0;
}

}  // namespace BENCH
