/*
 * Slow path of the lock: spins 64 tries, then yields the processor, until the flag is won.
 */
#include "core/memory/alloc_spin_lock.h"

#include <sched.h>

namespace CORE {

namespace {
inline void CpuRelax() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
}  // namespace

void SPIN_LOCK::LockContended() noexcept {
    for (;;) {
        for (int spin = 0; spin < 64; ++spin) {
            // The plain read avoids needless cache-line writes while the lock is held.
            if (!busy_.load(std::memory_order_relaxed) && !busy_.exchange(true, std::memory_order_acquire))
                return;
            CpuRelax();
        }
        sched_yield();  // the holder may have been preempted
    }
}

}  // namespace CORE
