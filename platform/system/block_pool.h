#pragma once

// Blocks of one size carved in address order from 2 MB regions that ask the
// system for huge pages (madvise; without it plain pages): memory many small
// objects walk each step stays on a few pages, and objects made one after
// another lie side by side. A released block is handed out again first; when
// the last live block goes back every region is returned to the system.
// Thread-safe; a block's address says nothing a caller may rely on.

#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

class BLOCK_POOL {
public:
    // blockSize is rounded up to 64 bytes; at most one region's size.
    explicit BLOCK_POOL(std::size_t blockSize);
    // Returns the regions; blocks still live are lost to their holders.
    ~BLOCK_POOL();
    BLOCK_POOL(const BLOCK_POOL&) = delete;
    BLOCK_POOL& operator=(const BLOCK_POOL&) = delete;

    static constexpr std::size_t kRegionBytes = std::size_t{2} << 20;

    std::size_t BlockSize() const { return blockSize_; }
    // A block of BlockSize() bytes, 64-byte aligned (zeroed the first time
    // its pages are used); null when the system gives no memory.
    void* Take() noexcept;
    // A block from Take of this pool; null is ignored.
    void Give(void* block) noexcept;
    // Whether the address lies in one of the pool's regions.
    bool Owns(const void* address) const noexcept;

    // For a class's operator new and delete: a block of the pool when the
    // size fits and the pool has memory, else one of the global operator new
    // (which throws as it does); Delete gives either back where it came from.
    void* New(std::size_t size);
    void Delete(void* block) noexcept;

    std::size_t LiveBlocks() const;
    std::size_t Regions() const;

private:
    void ReleaseRegions() noexcept;

    const std::size_t blockSize_;
    mutable std::mutex mutex_;
    std::vector<char*> regions_;
    std::vector<void*> freed_;
    std::size_t carved_ = 0;  // blocks carved from the last region
    std::size_t live_ = 0;
};

}  // namespace platform
