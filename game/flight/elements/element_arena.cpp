#include "flight/elements/element_arena.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "platform/system/block_pool.h"
#include "platform/system/fetch_trickle.h"

// Under the address sanitizer a released block stays poisoned until it is
// handed out again, so a use after release is still caught in an arena.
#if defined(__SANITIZE_ADDRESS__)
#define OXLIN_ARENA_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OXLIN_ARENA_POISON 1
#endif
#endif
#if defined(OXLIN_ARENA_POISON)
#include <sanitizer/asan_interface.h>
#endif

namespace FLIGHT {

// Every block, from an arena or the heap, follows its header.
struct ARENA_BLOCK_HEADER {
    ELEMENT_ARENA* arena;  // null: the heap's
    std::uint32_t size;    // the block's bytes with the header, a multiple of 16
    std::uint32_t mark;
};
using HEADER = ARENA_BLOCK_HEADER;

// A run of memory the blocks are carved from.
struct ARENA_CHUNK {
    char* begin;
    std::size_t used, capacity;
    bool pooled;  // from the first chunks' pool, else the heap
};
using CHUNK = ARENA_CHUNK;

namespace {

constexpr std::size_t kHeader = sizeof(HEADER);
static_assert(kHeader == 16, "blocks stay 16-byte aligned");
constexpr std::uint32_t kMark = 0x454c4d42u;
// A fighter's tree, guns and gunners (about 10 KB) fit in the first chunk:
// one range of memory, fewer pages, one run for the next plane's fetch.
constexpr std::size_t kFirstChunk = 16384;
constexpr std::size_t kLargestChunk = 65536;

void Poison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#if defined(OXLIN_ARENA_POISON)
    ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#if defined(OXLIN_ARENA_POISON)
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

thread_local ELEMENT_ARENA* g_current = nullptr;

// Every arena's first chunk comes from one pool of huge-page regions: the
// trees of planes made one after another lie side by side on a few pages, so
// a step over thousands of planes does not pay a page walk for each. Never
// destroyed: arenas may outlive any static; its regions go back to the
// system whenever no first chunk is live.
platform::BLOCK_POOL& FirstChunks() {
    static platform::BLOCK_POOL* pool = new platform::BLOCK_POOL(kFirstChunk);
    return *pool;
}

// A chunk of the pool's size from the pool, others (or when the pool has no
// memory) from the heap.
CHUNK NewChunk(std::size_t capacity) {
    if (capacity == kFirstChunk)
        if (void* block = FirstChunks().Take())
            return CHUNK{static_cast<char*>(block), 0, capacity, true};
    return CHUNK{static_cast<char*>(::operator new(capacity)), 0, capacity, false};
}

void DeleteChunk(const CHUNK& chunk) noexcept {
    Unpoison(chunk.begin, chunk.capacity);
    if (chunk.pooled)
        FirstChunks().Give(chunk.begin);
    else
        ::operator delete(chunk.begin);
}

std::size_t BlockBytes(std::size_t size) {
    return ((size + 15) & ~std::size_t{15}) + kHeader;
}

void* Stamp(void* at, ELEMENT_ARENA* arena, std::size_t bytes) {
    auto* header = static_cast<HEADER*>(at);
    *header = HEADER{arena, static_cast<std::uint32_t>(bytes), kMark};
    return header + 1;
}

}  // namespace

class ELEMENT_ARENA {
public:
    ~ELEMENT_ARENA() {
        for (const CHUNK& chunk : chunks_) DeleteChunk(chunk);
    }

    void* Take(std::size_t bytes) {
        for (std::size_t i = 0; i < freed_.size(); ++i)
            if (freed_[i]->size == bytes) {
                HEADER* header = freed_[i];
                freed_[i] = freed_.back();
                freed_.pop_back();
                Unpoison(header + 1, bytes - kHeader);
                ++live_;
                return Stamp(header, this, bytes);
            }
        if (chunks_.empty() || chunks_.back().capacity - chunks_.back().used < bytes)
            AddChunk(bytes);
        CHUNK& chunk = chunks_.back();
        void* at = chunk.begin + chunk.used;
        chunk.used += bytes;
        ++live_;
        return Stamp(at, this, bytes);
    }
    void Give(HEADER* header) noexcept {
        --live_;
        if (owned_) {
            freed_.push_back(header);  // within the room reserved by AddChunk
            Poison(header + 1, header->size - kHeader);
            return;
        }
        if (live_ == 0)
            delete this;
    }
    // With no block live the chunks are carved again from their starts.
    void RestartWhenEmpty() {
        if (live_ != 0)
            return;
        freed_.clear();
        for (CHUNK& chunk : chunks_) {
            Unpoison(chunk.begin, chunk.capacity);
            chunk.used = 0;
        }
        while (chunks_.size() > 1) {
            DeleteChunk(chunks_.back());
            chunks_.pop_back();
        }
    }
    void LetGo() noexcept {
        owned_ = false;
        freed_.clear();
        if (live_ == 0)
            delete this;
    }
    void QueueFetch(platform::FETCH_TRICKLE& trickle) const {
        for (const CHUNK& chunk : chunks_) trickle.Add(chunk.begin, chunk.used);
    }
    void PrefetchChunkList() const { __builtin_prefetch(chunks_.data()); }
    std::size_t Live() const { return live_; }
    std::size_t Bytes() const {
        std::size_t bytes = 0;
        for (const CHUNK& chunk : chunks_) bytes += chunk.capacity;
        return bytes;
    }

private:
    // The chunks grow by doubling; a block larger than that gets its own.
    // The list of released blocks is sized for every block carved, so a
    // release never allocates.
    void AddChunk(std::size_t bytes) {
        std::size_t capacity = chunks_.empty() ? kFirstChunk : chunks_.back().capacity * 2;
        if (capacity > kLargestChunk)
            capacity = kLargestChunk;
        if (capacity < bytes)
            capacity = bytes;
        chunks_.reserve(chunks_.size() + 1);
        chunks_.push_back(NewChunk(capacity));
        // No block is smaller than its header.
        blockRoom_ += capacity / kHeader;
        freed_.reserve(blockRoom_);
    }

    std::vector<CHUNK> chunks_;
    std::vector<HEADER*> freed_;
    std::size_t blockRoom_ = 0;  // the most blocks the chunks ever held
    std::size_t live_ = 0;
    bool owned_ = true;
};

void* AllocateBlock(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max() - 2 * kHeader)
        throw std::bad_alloc();
    const std::size_t bytes = BlockBytes(size);
    if (g_current != nullptr && bytes <= kLargestChunk)
        return g_current->Take(bytes);
    return Stamp(::operator new(bytes), nullptr, bytes);
}

void ReleaseBlock(void* block) noexcept {
    if (block == nullptr)
        return;
    HEADER* header = static_cast<HEADER*>(block) - 1;
    if (header->mark != kMark)
        std::abort();  // not a block of AllocateBlock, or released twice
    header->mark = 0;
    if (header->arena != nullptr)
        header->arena->Give(header);
    else
        ::operator delete(header);
}

ARENA_OWNER::~ARENA_OWNER() {
    if (arena_ != nullptr)
        arena_->LetGo();
}

void ARENA_OWNER::QueueFetch(platform::FETCH_TRICKLE& trickle) const {
    if (arena_ != nullptr)
        arena_->QueueFetch(trickle);
}

void ARENA_OWNER::PrefetchRecord(int stage) const {
    if (arena_ == nullptr)
        return;
    if (stage == 0)
        __builtin_prefetch(arena_);
    else
        arena_->PrefetchChunkList();
}

std::size_t ARENA_OWNER::LiveBlocks() const {
    return arena_ != nullptr ? arena_->Live() : 0;
}

std::size_t ARENA_OWNER::ChunkBytes() const {
    return arena_ != nullptr ? arena_->Bytes() : 0;
}

ARENA_SCOPE::ARENA_SCOPE(ARENA_OWNER& owner) : previous_(g_current) {
    if (owner.arena_ == nullptr)
        owner.arena_ = new ELEMENT_ARENA;
    owner.arena_->RestartWhenEmpty();
    g_current = owner.arena_;
}

ARENA_SCOPE::~ARENA_SCOPE() {
    g_current = previous_;
}

}  // namespace FLIGHT
