#pragma once

// The lobby benchmarks' counters against their peer: "ratio" (the measured
// seconds over the peer's) and "peer_ns" (the peer's nanoseconds a run),
// from the peer's start on the steady clock.

#include <benchmark/benchmark.h>

#include <chrono>

namespace LOBBY_BENCH {

inline void SetPeerCounters(benchmark::State& state, double seconds, long runs,
                            std::chrono::steady_clock::time_point peerBegin) {
    const double peerSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - peerBegin).count();
    if (runs > 0 && peerSeconds > 0) {
        state.counters["ratio"] = seconds / peerSeconds;
        state.counters["peer_ns"] = peerSeconds * 1e9 / static_cast<double>(runs);
    }
}

}  // namespace LOBBY_BENCH
