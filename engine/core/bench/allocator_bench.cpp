// Small-block allocation: the engine allocator against the system's malloc,
// and the cost of the allocator's lock against a std::mutex.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "core/memory/alloc_spin_lock.h"
#include "core/memory/allocator.h"

namespace {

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
    std::vector<void*> blocks(1024);
    for (auto _ : state) {
        for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i] = Alloc(kSizes[i % std::size(kSizes)]);
        for (std::size_t i = 0; i < blocks.size(); i += 2) Free(blocks[i]);
        for (std::size_t i = 1; i < blocks.size(); i += 2) Free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(blocks.size()));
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
BENCHMARK(MixedBatch<EngineAlloc, EngineFree>)->Name("Engine/MixedBatch");
BENCHMARK(MixedBatch<SystemAlloc, SystemFree>)->Name("System/MixedBatch");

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
