#include "platform/system/block_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

// Under the address sanitizer a block given back stays poisoned until it is
// taken again, so a use after release is caught in a pool as on the heap.
#if defined(__SANITIZE_ADDRESS__)
#define OXLIN_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OXLIN_POOL_POISON 1
#endif
#endif
// The leak checker does not look into memory mapped by the program: each
// region is one of its roots, so what the pool's objects point to stays
// reachable while they live.
#if defined(OXLIN_POOL_POISON)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define POOL_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define POOL_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#define POOL_ROOT(at, bytes) __lsan_register_root_region(at, bytes)
#define POOL_UNROOT(at, bytes) __lsan_unregister_root_region(at, bytes)
#else
#define POOL_POISON(at, bytes) ((void)(at), (void)(bytes))
#define POOL_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#define POOL_ROOT(at, bytes) ((void)(at), (void)(bytes))
#define POOL_UNROOT(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace platform {

namespace {

constexpr std::size_t kAlign = 64;
constexpr std::size_t kRegion = BLOCK_POOL::kRegionBytes;

// A region aligned to its size, so that the system can back it with one huge
// page: twice the size mapped, the ends beyond the aligned part unmapped.
char* MapRegion() noexcept {
    void* p = mmap(nullptr, 2 * kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (begin + kRegion - 1) & ~(kRegion - 1);
    if (aligned > begin)
        munmap(p, aligned - begin);
    const std::uintptr_t tail = begin + 2 * kRegion - (aligned + kRegion);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + kRegion), tail);
    auto* region = reinterpret_cast<char*>(aligned);
#if defined(MADV_HUGEPAGE)
    madvise(region, kRegion, MADV_HUGEPAGE);  // a hint: plain pages where refused
#endif
    POOL_ROOT(region, kRegion);
    return region;
}

}  // namespace

BLOCK_POOL::BLOCK_POOL(std::size_t blockSize)
    : blockSize_(blockSize == 0 ? kAlign : (blockSize + kAlign - 1) & ~(kAlign - 1)) {}

BLOCK_POOL::~BLOCK_POOL() {
    ReleaseRegions();
}

void* BLOCK_POOL::Take() noexcept {
    if (blockSize_ > kRegion)
        return nullptr;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!freed_.empty()) {
        void* block = freed_.back();
        freed_.pop_back();
        ++live_;
        POOL_UNPOISON(block, blockSize_);
        return block;
    }
    if (regions_.empty() || (carved_ + 1) * blockSize_ > kRegion) {
        try {
            // Every block the regions hold may come back: room kept so Give never allocates.
            freed_.reserve((regions_.size() + 1) * (kRegion / blockSize_));
            regions_.reserve(regions_.size() + 1);
        } catch (...) {
            return nullptr;
        }
        char* region = MapRegion();
        if (region == nullptr)
            return nullptr;
        regions_.push_back(region);
        carved_ = 0;
    }
    void* block = regions_.back() + carved_ * blockSize_;
    ++carved_;
    ++live_;
    return block;
}

void BLOCK_POOL::Give(void* block) noexcept {
    if (block == nullptr)
        return;
    const std::lock_guard<std::mutex> lock(mutex_);
    freed_.push_back(block);
    POOL_POISON(block, blockSize_);
    if (--live_ == 0)
        ReleaseRegions();
}

bool BLOCK_POOL::Owns(const void* address) const noexcept {
    const auto region = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(address) & ~(kRegion - 1));
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const char* r : regions_)
        if (r == region)
            return true;
    return false;
}

void* BLOCK_POOL::New(std::size_t size) {
    if (size <= blockSize_)
        if (void* block = Take())
            return block;
    return ::operator new(size);
}

void BLOCK_POOL::Delete(void* block) noexcept {
    if (Owns(block))
        Give(block);
    else
        ::operator delete(block);
}

std::size_t BLOCK_POOL::LiveBlocks() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return live_;
}

std::size_t BLOCK_POOL::Regions() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return regions_.size();
}

void BLOCK_POOL::ReleaseRegions() noexcept {
    for (char* region : regions_) {
        POOL_UNPOISON(region, kRegion);
        POOL_UNROOT(region, kRegion);
        munmap(region, kRegion);
    }
    regions_.clear();
    freed_.clear();
    carved_ = 0;
}

}  // namespace platform
