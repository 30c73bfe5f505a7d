#include "core/memory/fixed_pool.h"

#include <new>

#include "core/memory/allocator.h"

namespace CORE {

namespace {
// A chunk starts with its link to the previous chunk, padded so that the
// slots after it keep the allocator's 16-byte alignment.
constexpr std::size_t kChunkHeader = 16;

std::size_t SlotSizeFor(std::size_t requested) {
    if (requested < sizeof(void*))
        requested = sizeof(void*);
    return (requested + 7) / 8 * 8;
}

// Zero when the chunk would not fit in the address space; Alloc then fails.
std::size_t ChunkSizeFor(std::size_t slotSize, std::size_t slots) {
    constexpr std::size_t limit = ~std::size_t{0} - kChunkHeader;
    if (slots > limit / slotSize)
        return 0;
    return slotSize * slots + kChunkHeader;
}
}  // namespace

FIXED_POOL::FIXED_POOL(std::size_t slotSize, std::size_t slotsPerChunk) noexcept
    : slotSize_(SlotSizeFor(slotSize)), slotsPerChunk_(slotsPerChunk ? slotsPerChunk : 1) {
    chunkSize_ = ChunkSizeFor(slotSize_, slotsPerChunk_);
}

FIXED_POOL::~FIXED_POOL() {
    if (live_ != 0)
        return;
    while (void* chunk = chunkHead_) {
        chunkHead_ = *static_cast<void**>(chunk);
        Deallocate(chunk);
    }
}

void* FIXED_POOL::Alloc() {
    if (void* slot = freeHead_) {
        freeHead_ = *static_cast<void**>(slot);
        ++live_;
        return slot;
    }
    if (uncarved_ != 0) {
        --uncarved_;
        cursor_ += slotSize_;
        ++live_;
        return cursor_;
    }
    void* chunk = chunkSize_ ? Allocate(chunkSize_) : nullptr;
    if (!chunk)
        throw std::bad_alloc();
    *static_cast<void**>(chunk) = chunkHead_;
    chunkHead_ = chunk;
    ++chunks_;
    uncarved_ = slotsPerChunk_ - 1;
    cursor_ = static_cast<char*>(chunk) + kChunkHeader;
    ++live_;
    return cursor_;
}

void FIXED_POOL::Free(void* slot) noexcept {
    if (!slot)
        return;  // a null on the chain would be handed out again
    --live_;
    *static_cast<void**>(slot) = freeHead_;
    freeHead_ = slot;
}

// Shared pools live for the whole run; they are never destroyed so that
// blocks released by late static destructors still have a pool to return to.
FIXED_POOL& SharedListNodePool() {
    static FIXED_POOL& pool = *new FIXED_POOL(kListNodeSlotSize, 682);
    return pool;
}

FIXED_POOL& Pool60() {
    static FIXED_POOL& pool = *new FIXED_POOL(kPool60SlotSize, 136);
    return pool;
}

FIXED_POOL& Pool32() {
    static FIXED_POOL& pool = *new FIXED_POOL(kPool32SlotSize, 256);
    return pool;
}

}  // namespace CORE

void FreeSharedPoolBlock(void* slot) noexcept {
    CORE::SharedListNodePool().Free(slot);
}
void Pool60Free(void* slot) noexcept {
    CORE::Pool60().Free(slot);
}
void Pool32Free(void* slot) noexcept {
    CORE::Pool32().Free(slot);
}
