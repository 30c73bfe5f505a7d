/*
 * Reuses the mappings of released large blocks. Put merges a block with the entries it borders,
 * drops the oldest entries until it fits and stores it; Take cuts a later request out of the
 * tightest entry. Add and RemoveAt count an entry by the length in its header, so a header is
 * resized only while its piece is outside the array.
 */
#include "core/memory/alloc_large_cache.h"

namespace CORE::ALLOC {

namespace {

char* EndOf(LARGE_HEADER* piece) {
    return reinterpret_cast<char*>(piece) + MappedBytes(piece);
}

void SetBytes(LARGE_HEADER* piece, std::size_t bytes) {
    piece->mapUnits = static_cast<std::uint32_t>(bytes / kMapUnit);
}

}  // namespace

LARGE_HEADER* LARGE_CACHE::Take(std::size_t mapBytes) noexcept {
    std::size_t best = count_;
    for (std::size_t i = 0; i < count_; ++i) {
        const std::size_t bytes = MappedBytes(entries_[i]);
        if (bytes >= mapBytes && (best == count_ || bytes < MappedBytes(entries_[best])))
            best = i;
    }
    if (best == count_)
        return nullptr;
    LARGE_HEADER* block = entries_[best];
    RemoveAt(best);
    const std::size_t rest = MappedBytes(block) - mapBytes;
    // With a 0x100000 entry, a request of 0x90000 leaves 0x70000, which goes back as a new entry;
    // a request of 0xD0000 leaves 0x30000, so the block keeps its full length.
    if (rest >= kMinPiece) {
        auto* piece = reinterpret_cast<LARGE_HEADER*>(reinterpret_cast<char*>(block) + mapBytes);
        piece->marker = kCachedLargeMarker;
        SetBytes(piece, rest);
        SetBytes(block, mapBytes);
        Add(piece);
    }
    return block;
}

LARGE_HEADER* LARGE_CACHE::Put(LARGE_HEADER* block, LARGE_HEADER* (&evicted)[kSlots],
                               std::size_t& evictedCount) noexcept {
    evictedCount = 0;
    block->marker = kCachedLargeMarker;
    // A block can have a cached neighbour on both sides; each merge removes one entry, so the loop
    // ends.
    while (MergeOnce(block)) {
    }
    const std::size_t bytes = MappedBytes(block);
    if (bytes > limitBytes_)
        return block;
    // Ends at the latest with an empty cache, because bytes is within the limit by now; hence at
    // most kSlots evictions.
    while (count_ == kSlots || heldBytes_ + bytes > limitBytes_) {
        evicted[evictedCount++] = entries_[0];
        RemoveAt(0);
    }
    Add(block);
    return nullptr;
}

bool LARGE_CACHE::MergeOnce(LARGE_HEADER*& block) noexcept {
    for (std::size_t i = 0; i < count_; ++i) {
        LARGE_HEADER* piece = entries_[i];
        if (MappedBytes(piece) + MappedBytes(block) > limitBytes_)
            continue;  // the whole could not be kept anyway
        if (EndOf(piece) == reinterpret_cast<char*>(block)) {
            RemoveAt(i);
            SetBytes(piece, MappedBytes(piece) + MappedBytes(block));
            block = piece;
            return true;
        }
        if (EndOf(block) == reinterpret_cast<char*>(piece)) {
            RemoveAt(i);
            SetBytes(block, MappedBytes(block) + MappedBytes(piece));
            return true;
        }
    }
    return false;
}

std::size_t LARGE_CACHE::Close(LARGE_HEADER* (&out)[kSlots]) noexcept {
    const std::size_t n = count_;
    for (std::size_t i = 0; i < n; ++i) out[i] = entries_[i];
    count_ = 0;
    heldBytes_ = 0;
    // With a zero limit, Put hands each later block straight back for unmapping.
    limitBytes_ = 0;
    return n;
}

void LARGE_CACHE::Add(LARGE_HEADER* piece) noexcept {
    entries_[count_++] = piece;
    heldBytes_ += MappedBytes(piece);
}

void LARGE_CACHE::RemoveAt(std::size_t index) noexcept {
    heldBytes_ -= MappedBytes(entries_[index]);
    for (std::size_t i = index + 1; i < count_; ++i) entries_[i - 1] = entries_[i];
    entries_[--count_] = nullptr;
}

}  // namespace CORE::ALLOC
