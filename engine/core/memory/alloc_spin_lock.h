#pragma once

// A small test-and-test-and-set lock for the allocator's short critical
// sections; constant-initialised so it works before any constructor has run.
// While the process has a single thread (the C library tracks it; the flag
// only ever turns false) nothing can contend, so the lock is taken with a plain
// store instead of an atomic exchange.

#include <atomic>
#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#define OXLIN_SINGLE_THREADED() (__libc_single_threaded != 0)
#else
#define OXLIN_SINGLE_THREADED() false
#endif

namespace CORE {

class SPIN_LOCK {
public:
    constexpr SPIN_LOCK() noexcept = default;
    SPIN_LOCK(const SPIN_LOCK&) = delete;
    SPIN_LOCK& operator=(const SPIN_LOCK&) = delete;

    void lock() noexcept {
        if (OXLIN_SINGLE_THREADED()) {
            busy_.store(true, std::memory_order_relaxed);
            return;
        }
        if (!busy_.exchange(true, std::memory_order_acquire))
            return;
        LockContended();
    }
    void unlock() noexcept { busy_.store(false, std::memory_order_release); }

private:
    void LockContended() noexcept;
    std::atomic<bool> busy_{false};
};

}  // namespace CORE
