/*
 * Hands out packet buffers from one preallocated block through a linked free list. Make builds the
 * list, Take and TakeSome pop from its head, Give pushes back, and a spin lock guards list and
 * counters. With the address sanitizer, bytes behind a packet can be poisoned while a buffer is in
 * use and are opened again on the next take.
 */
#include "qlnknet/channel/packet_pool.h"

#include <cstdint>
#include <new>
#include <thread>

#include "qlnknet/system/memory.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QLNK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QLNK_ASAN 1
#endif
#ifdef QLNK_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace QLNK {

// Only watches the flag and acquires nothing; the lock may be taken again by another thread before
// the caller acts.
void SPIN_LOCK::Wait() const {
    // Spins while the holder is likely running; yields when it is not.
    for (int spins = 0; locked_.load(std::memory_order_relaxed); ++spins) {
        if (spins < 64) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }
}

PACKET_POOL::~PACKET_POOL() {
    Release();
}

bool PACKET_POOL::Make(int count) {
    // Must come before the guard below, because Release takes the same lock.
    Release();
    void* block = Allocate(sizeof(PACKET_BUFFER) * static_cast<std::size_t>(count));
    if (!block)
        return false;
    std::lock_guard<SPIN_LOCK> guard(mutex_);
    block_ = static_cast<PACKET_BUFFER*>(block);
    for (int i = 0; i < count; ++i) {
        PACKET_BUFFER* buffer = new (&block_[i]) PACKET_BUFFER;
        buffer->next = free_;
        free_ = buffer;
    }
    count_ = freeCount_ = count;
    return true;
}

// Buffers still in use point into the freed block afterwards, so they must not be touched or given
// back.
void PACKET_POOL::Release() {
    std::lock_guard<SPIN_LOCK> guard(mutex_);
    if (!block_)
        return;
#ifdef QLNK_ASAN
    // Tails poisoned by PoisonPastPacket may remain, so the whole block is opened before it is
    // freed.
    ASAN_UNPOISON_MEMORY_REGION(block_, sizeof(PACKET_BUFFER) * static_cast<std::size_t>(count_));
#endif
    FreeBlock(block_);
    block_ = free_ = nullptr;
    count_ = freeCount_ = 0;
}

PACKET_BUFFER* PACKET_POOL::Take() {
    std::lock_guard<SPIN_LOCK> guard(mutex_);
    return TakeLocked();
}

// Stops early when the pool runs dry; the slot after the last buffer taken is then null.
int PACKET_POOL::TakeSome(PACKET_BUFFER** buffers, int most) {
    std::lock_guard<SPIN_LOCK> guard(mutex_);
    int taken = 0;
    while (taken < most && (buffers[taken] = TakeLocked()) != nullptr) ++taken;
    return taken;
}

// The caller must hold the lock. Lengths are reset, but the packet bytes keep their old content.
PACKET_BUFFER* PACKET_POOL::TakeLocked() {
    PACKET_BUFFER* buffer = free_;
    if (!buffer)
        return nullptr;
    free_ = buffer->next;
    --freeCount_;
#ifdef QLNK_ASAN
    ASAN_UNPOISON_MEMORY_REGION(buffer->packet, sizeof buffer->packet);
#endif
    buffer->next = nullptr;
    buffer->total = buffer->header = 0;
    return buffer;
}

void PACKET_POOL::Give(PACKET_BUFFER* buffer) {
    if (!buffer)
        return;
    std::lock_guard<SPIN_LOCK> guard(mutex_);
    buffer->next = free_;
    free_ = buffer;
    ++freeCount_;
}

bool PACKET_POOL::Owns(const void* address) const {
    std::lock_guard<SPIN_LOCK> guard(mutex_);
    if (!block_)
        return false;
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const auto first = reinterpret_cast<std::uintptr_t>(block_);
    const std::uintptr_t size = sizeof(PACKET_BUFFER);
    // The remainder test accepts only the start of a buffer, not an address inside one.
    return at >= first && at < first + size * static_cast<std::uintptr_t>(count_) && (at - first) % size == 0;
}

int PACKET_POOL::FreeCount() const {
    std::lock_guard<SPIN_LOCK> guard(mutex_);
    return freeCount_;
}

void PoisonPastPacket([[maybe_unused]] PACKET_BUFFER* buffer) {
#ifdef QLNK_ASAN
    ASAN_POISON_MEMORY_REGION(buffer->packet + buffer->total, sizeof buffer->packet - buffer->total);
#endif
}

}  // namespace QLNK
