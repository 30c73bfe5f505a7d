#pragma once

// One flight model's memory for its element tree and the objects its plane
// keeps beside it (guns, gunners, their film controllers, the gun manager):
// blocks carved one after another from a few chunks, so that a plane's step
// walks memory laid out together and the next plane's can be fetched ahead as a
// few ranges instead of a chase through pointers. Blocks come from an arena
// only while a scope names it; at other times from the heap. Every block
// remembers where it came from: a released one is kept for the next request of
// its size while the owner lives, and the arena goes when its owner has let go
// and its last block is released (elements broken off may outlive the model).
// The game thread's: scopes and releases of one arena stay on one thread.

#include <cstddef>
#include <new>
#include <vector>

namespace platform {
class FETCH_TRICKLE;
}

namespace FLIGHT {

class ELEMENT_ARENA;

// A block for an object that may live in an arena: from the arena of the
// innermost scope, else the heap. Throws std::bad_alloc as operator new.
void* AllocateBlock(std::size_t size);
// A block from AllocateBlock; null is ignored.
void ReleaseBlock(void* block) noexcept;

// The owner's hold on its arena, made at its first scope.
class ARENA_OWNER {
public:
    ARENA_OWNER() = default;
    ~ARENA_OWNER();
    ARENA_OWNER(const ARENA_OWNER&) = delete;
    ARENA_OWNER& operator=(const ARENA_OWNER&) = delete;

    // Queues the arena's used memory, in the order the blocks were carved,
    // to be fetched into the cache a few lines at a time during the step
    // before the one that walks it. It reads the arena's record and chunk
    // list: PrefetchRecord fetches them ahead, stage 0 the record, stage 1
    // (once the record is in) the list.
    void QueueFetch(platform::FETCH_TRICKLE& trickle) const;
    void PrefetchRecord(int stage) const;
    // Blocks live in the arena, and bytes of the chunks (0 before the first scope).
    std::size_t LiveBlocks() const;
    std::size_t ChunkBytes() const;

private:
    friend class ARENA_SCOPE;
    ELEMENT_ARENA* arena_ = nullptr;
};

// While it lives, AllocateBlock takes from the owner's arena.
class ARENA_SCOPE {
public:
    explicit ARENA_SCOPE(ARENA_OWNER& owner);
    ~ARENA_SCOPE();
    ARENA_SCOPE(const ARENA_SCOPE&) = delete;
    ARENA_SCOPE& operator=(const ARENA_SCOPE&) = delete;

private:
    ELEMENT_ARENA* previous_;
};

// A base for the objects made beside a tree: their blocks from AllocateBlock.
struct IN_ARENA {
    static void* operator new(std::size_t size) { return AllocateBlock(size); }
    static void operator delete(void* block) noexcept { ReleaseBlock(block); }
};

// An allocator for the containers of such objects (a list of guns), so that
// their storage lies beside the objects instead of on the heap.
template <class T>
struct ARENA_ALLOCATOR {
    using value_type = T;
    ARENA_ALLOCATOR() = default;
    template <class U>
    ARENA_ALLOCATOR(const ARENA_ALLOCATOR<U>&)
    noexcept {}
    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(AllocateBlock(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t) noexcept { ReleaseBlock(block); }
    template <class U>
    bool operator==(const ARENA_ALLOCATOR<U>&) const noexcept {
        return true;
    }
};

template <class T>
using ARENA_VECTOR = std::vector<T, ARENA_ALLOCATOR<T>>;

}  // namespace FLIGHT
