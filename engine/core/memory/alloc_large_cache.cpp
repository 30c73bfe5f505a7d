#include "core/memory/alloc_large_cache.h"

namespace CORE::ALLOC {

LARGE_HEADER* LARGE_CACHE::Take(std::size_t mapBytes) noexcept {
    std::size_t best = count_;
    for (std::size_t i = 0; i < count_; ++i) {
        const std::size_t bytes = MappedBytes(entries_[i]);
        if (bytes < mapBytes || bytes / 2 > mapBytes)
            continue;
        if (best == count_ || bytes < MappedBytes(entries_[best]))
            best = i;
    }
    if (best == count_)
        return nullptr;
    LARGE_HEADER* block = entries_[best];
    RemoveAt(best);
    return block;
}

bool LARGE_CACHE::Put(LARGE_HEADER* block, LARGE_HEADER* (&evicted)[kSlots],
                      std::size_t& evictedCount) noexcept {
    evictedCount = 0;
    const std::size_t bytes = MappedBytes(block);
    if (bytes > limitBytes_)
        return false;
    while (count_ == kSlots || heldBytes_ + bytes > limitBytes_) {
        evicted[evictedCount++] = entries_[0];
        RemoveAt(0);
    }
    entries_[count_++] = block;
    heldBytes_ += bytes;
    return true;
}

std::size_t LARGE_CACHE::Close(LARGE_HEADER* (&out)[kSlots]) noexcept {
    const std::size_t n = count_;
    for (std::size_t i = 0; i < n; ++i) out[i] = entries_[i];
    count_ = 0;
    heldBytes_ = 0;
    limitBytes_ = 0;
    return n;
}

void LARGE_CACHE::RemoveAt(std::size_t index) noexcept {
    heldBytes_ -= MappedBytes(entries_[index]);
    for (std::size_t i = index + 1; i < count_; ++i) entries_[i - 1] = entries_[i];
    entries_[--count_] = nullptr;
}

}  // namespace CORE::ALLOC
