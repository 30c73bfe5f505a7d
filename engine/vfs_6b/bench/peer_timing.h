#pragma once

// Lines that time the project's operation and a peer's on the same input,
// iteration by iteration: the line's time is the project's (manual time),
// and its counters show the peer's median ("peer_ms") and the ratio of the
// two medians ("ratio" = project / peer, below 1 when the project is faster).

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace VFS_BENCH {

class PEER_TIMING {
public:
    // Times project() for the line, then peer() beside it.
    template <class PROJECT, class PEER>
    void Run(benchmark::State& state, PROJECT project, PEER peer) {
        const double own = Time(project);
        state.SetIterationTime(own);
        own_.push_back(own);
        peer_.push_back(Time(peer));
    }
    // Sets the counters once the loop is over.
    void Report(benchmark::State& state);

    template <class WHAT>
    static double Time(WHAT what) {
        const auto start = std::chrono::steady_clock::now();
        what();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::vector<double> own_;
    std::vector<double> peer_;
};

}  // namespace VFS_BENCH
