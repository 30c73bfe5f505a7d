#include "core/memory/allocator.h"

#include <type_traits>

#include "core/memory/alloc_heap.h"

namespace CORE {

namespace {
// Constant-initialised and never destroyed: blocks may be taken by static
// constructors and released by static destructors after main returns.
constinit ALLOC::HEAP processHeap(kLargeCacheBytes);
static_assert(std::is_trivially_destructible_v<ALLOC::HEAP>);

// Empties the large-block cache when static objects are destroyed at exit;
// blocks released after it go straight back to the system.
struct LARGE_CACHE_CLOSER {
    ~LARGE_CACHE_CLOSER() { processHeap.CloseLargeCache(); }
} largeCacheCloser;
}  // namespace

void* Allocate(std::size_t size) noexcept {
    return processHeap.Allocate(size);
}

void Deallocate(void* block) noexcept {
    processHeap.Deallocate(block);
}

void* AllocateAligned(std::size_t size, std::size_t alignment) noexcept {
    return processHeap.AllocateAligned(size, alignment);
}

std::size_t RequestedSize(const void* block) noexcept {
    std::size_t size = ALLOC::SizeWord(block);
    if (size != ALLOC::kAlignedTag)
        return size;
    // Aligned block: what remains of the underlying block after the offset.
    const char* raw = static_cast<const char* const*>(block)[-2];
    return ALLOC::SizeWord(raw) - static_cast<std::size_t>(static_cast<const char*>(block) - raw);
}

ALLOCATOR_STATS GetAllocatorStats() noexcept {
    return processHeap.Stats();
}

void CloseLargeBlockCache() noexcept {
    processHeap.CloseLargeCache();
}

}  // namespace CORE

void GlobalOperatorDelete(void* block) noexcept {
    ::operator delete(block);
}
