// Replaces every form of the global operator new and delete with the engine
// allocator, unless the build keeps the system allocator (sanitizer and
// valgrind builds).
#if !defined(OXLIN_SYSTEM_ALLOCATOR) || !OXLIN_SYSTEM_ALLOCATOR

#include <cstddef>
#include <new>

#include "core/memory/allocator.h"

namespace {

// operator new never returns null: it calls the new-handler until memory comes
// or there is no handler, then throws std::bad_alloc.
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    for (;;) {
        // Null leads to the new-handler below, not straight to an exception.
        void* block = CORE::AllocateAligned(size, alignment);
        if (block)
            return block;
        // Read again on each round, because a handler may install another one or remove itself.
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        // A handler that returns is taken to have made memory available, so the request is tried
        // again; it may also throw, which leaves the loop.
        handler();
    }
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
    // Going through the throwing version gives the nothrow forms the same new-handler rounds. The
    // catch takes whatever a handler throws as well as bad_alloc; an exception leaving this
    // noexcept function would end the process.
    try {
        return AllocateOrThrow(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

constexpr std::size_t kDefault = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
// Plain new therefore never needs more alignment than each engine block already has.
static_assert(kDefault <= CORE::kBlockAlignment);

std::size_t Align(std::align_val_t alignment) {
    return static_cast<std::size_t>(alignment);
}

}  // namespace

// New and delete have to be replaced together: delete relies on the size word that the engine
// allocator puts before the block, which memory from another allocator lacks.
void* operator new(std::size_t size) {
    return AllocateOrThrow(size, kDefault);
}
// Array forms need no path of their own, since any element count the compiler stores is already
// part of size.
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, kDefault);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, kDefault);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, kDefault);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, Align(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, Align(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, Align(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, Align(a));
}

// Deallocate tells plain and over-aligned blocks apart by their size word.
void operator delete(void* block) noexcept {
    CORE::Deallocate(block);
}
void operator delete[](void* block) noexcept {
    CORE::Deallocate(block);
}
// The size argument is ignored because the block carries its own size word.
void operator delete(void* block, std::size_t) noexcept {
    CORE::Deallocate(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    CORE::Deallocate(block);
}
// The language calls the nothrow deletes itself when a constructor throws inside a nothrow new
// expression.
void operator delete(void* block, const std::nothrow_t&) noexcept {
    CORE::Deallocate(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    CORE::Deallocate(block);
}
// The alignment is not needed either: an over-aligned block has kAlignedTag as its size word, and
// the word before that leads to the underlying block.
void operator delete(void* block, std::align_val_t) noexcept {
    CORE::Deallocate(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    CORE::Deallocate(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    CORE::Deallocate(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    CORE::Deallocate(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    CORE::Deallocate(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    CORE::Deallocate(block);
}

#endif
