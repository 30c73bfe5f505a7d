// The engine allocator against the system's malloc: small blocks, a mixed
// batch and large frames (allocated, every page touched, freed), the last two
// at 1, 4 and 8 threads with the peak resident memory each line added; and the
// cost of the allocator's lock against a std::mutex. "Engine/<line>" pairs
// with "System/<line>"; scripts/bench runs the System lines again with
// mimalloc and jemalloc preloaded where they are installed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "core/memory/alloc_spin_lock.h"
#include "core/memory/allocator.h"

namespace {

// A value from /proc/self/status in KiB ("VmRSS", "VmHWM"), 0 when unknown.
double StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::atof(line.c_str() + prefix.size());
    }
    return 0;
}

// Counter "rss_peak_MiB": how far the resident set rose above its level at
// the start of the line (the kernel's high-water mark is reset first).
class PEAK_RSS {
public:
    explicit PEAK_RSS(benchmark::State& state) : state_(state) {
        if (state_.thread_index() != 0)
            return;
        std::ofstream("/proc/self/clear_refs") << "5";
        startKiB_ = StatusKiB("VmRSS");
    }
    ~PEAK_RSS() {
        if (state_.thread_index() == 0)
            state_.counters["rss_peak_MiB"] = (StatusKiB("VmHWM") - startKiB_) / 1024;
    }

private:
    benchmark::State& state_;
    double startKiB_ = 0;
};

constexpr std::size_t kSizes[] = {8, 24, 40, 64, 100, 200, 320, 512};

// One block allocated and freed again. With `warm`, a second block of the
// size stays live meanwhile, so its pool page is not handed back each time.
template <void* (*Alloc)(std::size_t), void (*Free)(void*), bool warm>
void AllocFreePairs(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    void* held = warm ? Alloc(size) : nullptr;
    for (auto _ : state) {
        void* p = Alloc(size);
        benchmark::DoNotOptimize(p);
        Free(p);
    }
    Free(held);
}

// Many blocks of mixed small sizes live at once, freed in an interleaved order.
template <void* (*Alloc)(std::size_t), void (*Free)(void*)>
void MixedBatch(benchmark::State& state) {
    const PEAK_RSS peak(state);
    std::vector<void*> blocks(1024);
    for (auto _ : state) {
        for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i] = Alloc(kSizes[i % std::size(kSizes)]);
        for (std::size_t i = 0; i < blocks.size(); i += 2) Free(blocks[i]);
        for (std::size_t i = 1; i < blocks.size(); i += 2) Free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(blocks.size()));
}

// A frame of 1 to 16 MiB (the size steps by 1 MiB each iteration), every page
// written once, then freed: what an image reader does for each picture.
template <void* (*Alloc)(std::size_t), void (*Free)(void*)>
void LargeTouchFree(benchmark::State& state) {
    const PEAK_RSS peak(state);
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    std::size_t step = static_cast<std::size_t>(state.thread_index());
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const std::size_t size = (1 + step++ % 16) * kMiB;
        auto* block = static_cast<char*>(Alloc(size));
        for (std::size_t at = 0; at < size; at += 4096) block[at] = 1;
        benchmark::DoNotOptimize(block);
        Free(block);
        bytes += static_cast<std::int64_t>(size);
    }
    state.SetBytesProcessed(bytes);
}

void* EngineAlloc(std::size_t n) {
    return CORE::Allocate(n);
}
void EngineFree(void* p) {
    CORE::Deallocate(p);
}
void* SystemAlloc(std::size_t n) {
    return std::malloc(n);
}
void SystemFree(void* p) {
    std::free(p);
}

BENCHMARK(AllocFreePairs<EngineAlloc, EngineFree, false>)
    ->Name("Engine/AllocFree")
    ->Arg(16)
    ->Arg(100)
    ->Arg(512);
BENCHMARK(AllocFreePairs<SystemAlloc, SystemFree, false>)
    ->Name("System/AllocFree")
    ->Arg(16)
    ->Arg(100)
    ->Arg(512);
BENCHMARK(AllocFreePairs<EngineAlloc, EngineFree, true>)
    ->Name("Engine/AllocFreeWarm")
    ->Arg(16)
    ->Arg(100)
    ->Arg(512);
BENCHMARK(AllocFreePairs<SystemAlloc, SystemFree, true>)
    ->Name("System/AllocFreeWarm")
    ->Arg(16)
    ->Arg(100)
    ->Arg(512);
BENCHMARK(MixedBatch<EngineAlloc, EngineFree>)
    ->Name("Engine/MixedBatch")
    ->Threads(1)
    ->Threads(4)
    ->Threads(8)
    ->UseRealTime();
BENCHMARK(MixedBatch<SystemAlloc, SystemFree>)
    ->Name("System/MixedBatch")
    ->Threads(1)
    ->Threads(4)
    ->Threads(8)
    ->UseRealTime();
BENCHMARK(LargeTouchFree<EngineAlloc, EngineFree>)
    ->Name("Engine/LargeTouchFree")
    ->Threads(1)
    ->Threads(4)
    ->Threads(8)
    ->UseRealTime();
BENCHMARK(LargeTouchFree<SystemAlloc, SystemFree>)
    ->Name("System/LargeTouchFree")
    ->Threads(1)
    ->Threads(4)
    ->Threads(8)
    ->UseRealTime();

template <class LOCK>
void LockUnlock(benchmark::State& state) {
    static LOCK lock;
    for (auto _ : state) {
        lock.lock();
        benchmark::ClobberMemory();
        lock.unlock();
    }
}
BENCHMARK(LockUnlock<CORE::SPIN_LOCK>)->Name("Lock/Spin");
BENCHMARK(LockUnlock<std::mutex>)->Name("Lock/StdMutex");

}  // namespace
