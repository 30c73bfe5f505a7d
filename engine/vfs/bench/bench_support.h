#pragma once

// Pieces shared by the file-system benchmarks: starting the engine once per
// program, random file contents, and the read loops they time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testing/engine_start.h"

namespace VFS_BENCH {

// Starts the engine (and with it the file system) unless another benchmark
// of this program started it already; it is shut down at exit.
inline void StartEngine() {
    TESTING::StartEngineOnce();
}

// size bytes from a fixed-seed generator.
std::string RandomBytes(int size, unsigned seed);

// Counts bytes of size per iteration.
void ReportBytes(benchmark::State& state, int size);

// Reads the disk file at path to its end with read(), state.range(0) bytes
// at a time, once per iteration: the yardstick for reads through the tree.
void ReadDirect(benchmark::State& state, const std::string& path, int size);

// Reads what open() gives (a file or a stream with Read) to its end,
// state.range(0) bytes at a time, once per iteration.
template <class OPEN>
void ReadThrough(benchmark::State& state, int size, OPEN open) {
    const int chunk = static_cast<int>(state.range(0));
    std::vector<char> buffer(static_cast<std::size_t>(chunk));
    for (auto _ : state) {
        auto reader = open();
        std::int64_t total = 0;
        while (const int got = reader->Read(buffer.data(), chunk)) total += got;
        benchmark::DoNotOptimize(total);
    }
    ReportBytes(state, size);
}

}  // namespace VFS_BENCH
