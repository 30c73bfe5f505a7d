#pragma once

// FIXED_POOL hands out slots of one size, carved from chunks taken from the
// engine allocator. Freed slots go on a free chain and are reused first;
// chunks are kept while any slot is live. Not thread-safe: a pool belongs to
// the thread that uses it (the window thread for the shared pools).

#include <cstddef>

namespace CORE {

class FIXED_POOL {
public:
    // Slot sizes are raised to at least one pointer and rounded up to a
    // multiple of 8; slots whose size is a multiple of 16 are 16-byte aligned.
    FIXED_POOL(std::size_t slotSize, std::size_t slotsPerChunk) noexcept;
    // Returns the chunks when no slot is live; otherwise they are left alone so
    // late Free calls stay harmless.
    ~FIXED_POOL();
    FIXED_POOL(const FIXED_POOL&) = delete;
    FIXED_POOL& operator=(const FIXED_POOL&) = delete;

    // A free slot; throws std::bad_alloc when a new chunk cannot be had.
    void* Alloc();
    void Free(void* slot) noexcept;

    std::size_t SlotSize() const noexcept { return slotSize_; }
    std::size_t SlotsPerChunk() const noexcept { return slotsPerChunk_; }
    std::size_t ChunkSize() const noexcept { return chunkSize_; }
    std::size_t LiveCount() const noexcept { return live_; }
    std::size_t ChunkCount() const noexcept { return chunks_; }

private:
    char* cursor_ = nullptr;     // slot most recently carved from the current chunk
    void* freeHead_ = nullptr;   // free chain, linked through each slot's first word
    void* chunkHead_ = nullptr;  // chunk chain, newest first
    std::size_t uncarved_ = 0;   // slots not yet carved from the current chunk
    std::size_t live_ = 0;
    std::size_t chunks_ = 0;
    std::size_t chunkSize_;
    std::size_t slotSize_;
    std::size_t slotsPerChunk_;
};

// Program-wide pools, created on first use and never destroyed. Slot sizes are
// in machine words, so records of pointers and counts fit on any target.
inline constexpr std::size_t kListNodeSlotSize = 3 * sizeof(void*);  // {next, previous, value}
inline constexpr std::size_t kPool60SlotSize = 15 * sizeof(void*);
inline constexpr std::size_t kPool32SlotSize = 8 * sizeof(void*);

FIXED_POOL& SharedListNodePool();  // 682 slots a chunk
FIXED_POOL& Pool60();              // 136 slots a chunk
FIXED_POOL& Pool32();              // 256 slots a chunk

}  // namespace CORE

// Return a slot to the shared list-node, 60-byte or 32-byte pool.
void FreeSharedPoolBlock(void* slot) noexcept;
void Pool60Free(void* slot) noexcept;
void Pool32Free(void* slot) noexcept;
